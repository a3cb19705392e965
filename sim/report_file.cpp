// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/report_file.h"

#include "sim/machine_parameters.h"
#include "sim/number_text.h"
#include "sim/spectrum_markers.h"
#include "sim/units.h"

namespace tessary::sim {

namespace {

// Labels fill a column of this width; values start after it.
constexpr std::size_t kLabelWidth = 20;

// Builds the text report of one demo as a column of labelled values. reportText gathers the lines
// in reading order: title, operating point, marker frequencies, damping, drive results and, last,
// the sound level. row and levelLine start their values at the same column, so a label must stay
// shorter than kLabelWidth: resize would cut a longer one. Nothing is kept between calls.
std::string row(std::string label, const std::string& value)
{
    label.resize(kLabelWidth, ' ');
    return label + value;
}

std::string controlDescription(const ControlSettings& control)
{
    switch (control.mode) {
    case ControlMode::CurrentHysteresis:
        return control.hardChopping ? "current hysteresis, hard chopping" : "current hysteresis, soft chopping";
    case ControlMode::VoltagePwm:
        return control.hardChopping ? "voltage PWM, hard chopping" : "voltage PWM, soft chopping";
    case ControlMode::SinglePulse: return "single pulse";
    }
    return {};
}

std::string listenForText(std::string_view text, const StatorMode& ovalising)
{
    std::string line(text);
    const std::string placeholder = "{mode}";
    // Only the first placeholder is filled, and a text without one passes unchanged. The unit is
    // added here, so the text must not bring its own: 1840 Hz reads as 1.8 kHz.
    const std::size_t at = line.find(placeholder);
    if (at != std::string::npos)
        line.replace(at, placeholder.size(), fixedText(ovalising.naturalFrequency() / 1000.0, 1) + " kHz");
    return line;
}

// The frequencies a spectrum of the demo is read against, one plain line each (the stator modes
// last, so that the damping line below reads with them).
void appendMarkerLines(std::vector<std::string>& lines, const DemoResult& result)
{
    const double revolutionsPerSecond = result.point.speed / 60.0;
    const double phaseFrequency = revolutionsPerSecond * MachineParameters::kRotorPoles;
    lines.push_back(markerLine(MarkerKind::Phase, fixedText(phaseFrequency, 1)));
    lines.push_back(markerLine(MarkerKind::Stroke, fixedText(phaseFrequency * MachineParameters::kPhases, 1)));
    const ControlSettings& control = result.point.control;
    if (control.mode == ControlMode::VoltagePwm)
        lines.push_back(markerLine(MarkerKind::Switching, fixedText(control.switchingFrequency, 0)));
    std::string modes;
    for (const StatorMode& mode : result.modes) {
        if (!modes.empty())
            modes += ' ';
        modes += std::to_string(mode.order);
        modes += ':';
        modes += fixedText(mode.naturalFrequency(), 0);
    }
    lines.push_back(markerLine(MarkerKind::StatorModes, modes));
}

}  // namespace

std::string levelLine(double level, double distance)
{
    std::string number = fixedText(level, 1);
    // Pads to the width of 62.3, so that 9.5 keeps its decimal point in the same column; 100.0 is
    // longer and stays as it is.
    if (number.size() < 4)
        number.insert(0, 4 - number.size(), ' ');
    // The label fills one column less than in row, because the colon takes the last one.
    std::string label = "SPL(A) at " + fixedText(distance, 0) + " m";
    label.resize(kLabelWidth - 1, ' ');
    return label + ":" + number + " dB(A)";
}

std::string reportText(const DemoResult& result, const MachineParameters& machine)
{
    const DemoDefinition& demo = *result.definition;
    const ControlSettings& control = result.point.control;
    const DriveWindow& drive = result.drive;
    const std::string voltage = fixedText(machine.dcLinkVoltage, 0) + " V";

    std::vector<std::string> lines;
    lines.push_back("Demo " + std::to_string(demo.number) + ": " + std::string(demo.title));
    lines.push_back("Listen for: " + listenForText(demo.listenFor, ovalisingMode(result.modes)));
    lines.push_back("6/4 switched reluctance motor, 3 phases, " + voltage + " DC link");
    lines.push_back(row("Speed", fixedText(result.point.speed, 0) + " rpm"));
    lines.push_back(row("Control", controlDescription(control)));
    if (control.mode == ControlMode::CurrentHysteresis)
        lines.push_back(row("Current reference", fixedText(control.currentReference, 1) + " A, band "
                                                     + fixedText(control.currentBand, 1) + " A"));
    if (control.mode == ControlMode::VoltagePwm)
        lines.push_back(row("Switching", fixedText(control.switchingFrequency / 1000.0, 1) + " kHz, duty ratio "
                                             + fixedText(control.dutyRatio, 3)));
    lines.push_back(row("Turn-on, turn-off", fixedText(toDegrees(control.turnOnAngle), 1) + " deg, "
                                                 + fixedText(toDegrees(control.turnOffAngle), 1) + " deg"));
    lines.push_back(
        row("Turn-off voltage", control.zeroVoltageTime > 0.0
                                    ? "0 V for " + fixedText(control.zeroVoltageTime * 1e3, 3) + " ms, then -" + voltage
                                    : "-" + voltage));
    lines.push_back(row("Stator yoke", fixedText(result.stator.yokeThickness * 1e3, 0) + " mm"
                                           + (demo.doubleYoke ? " (double)" : "")));
    appendMarkerLines(lines, result);
    std::string damping;
    for (const StatorMode& mode : result.modes)
        damping += (damping.empty() ? "" : ", ") + fixedText(mode.dampingRatio() * 100.0, 1) + " %";
    lines.push_back(row("Modal damping", damping));  // in the order of the stator modes' line
    lines.push_back(row("Mean torque", fixedText(drive.meanTorque, 2) + " Nm"));
    lines.push_back(row("Shaft power", fixedText(drive.meanTorque * rpmToRadPerSecond(drive.meanSpeed), 0) + " W"));
    lines.push_back(
        row("Copper loss",
            fixedText(drive.energy.copperLoss * rpmToRadPerSecond(drive.meanSpeed) / (2.0 * kPi), 0) + " W"));
    lines.push_back(row("Phase current",
                        fixedText(drive.rmsCurrent, 2) + " A RMS, " + fixedText(drive.peakCurrent, 2) + " A peak"));
    lines.push_back(row("At turn-off", fixedText(drive.turnOffCurrent, 2) + " A"));
    lines.push_back(row("Normal force", fixedText(drive.peakForce, 0) + " N peak per pole"));
    lines.push_back(levelLine(result.sound.levelA, DemoModel::kListeningDistance));

    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace tessary::sim
