// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore_save.h"

#include "data/byte_source.h"
#include "data/errors.h"
#include "data/report_lines.h"
#include "data/safe_write.h"
#include "demo/catalogue.h"
#include "sim/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <span>
#include <stdexcept>
#include <system_error>

namespace tessary {

namespace {

// Saves an explored drive as a demo's three files and recovers its settings from the report. On
// saving, the settings become one line of key=value words placed right after the report's title.
// On loading, the start of a demo's report is searched for that line, and the demo's own settings
// stand in when no line passes. The writer and the parser share the label, the mode keywords and
// the key names, so a key changed in one must change in the other, and reports saved earlier then
// no longer match.
constexpr std::string_view kSettingsLabel = "Explorer settings :";
// How much of a report demoFolderSettings() reads: the title and the settings line come first.
constexpr std::size_t kSettingsSearchBytes = 64 * 1024;

struct ModeKeyword {
    sim::ControlMode mode;
    std::string_view keyword;
};
// A new control mode needs a row here: settingsLine() uses the row it finds without testing for
// the end of the table.
constexpr ModeKeyword kModeKeywords[] = {{sim::ControlMode::CurrentHysteresis, "current"},
                                         {sim::ControlMode::VoltagePwm, "pwm"},
                                         {sim::ControlMode::SinglePulse, "single-pulse"}};

// The shortest text that reads back as the same double.
std::string exactNumber(double value)
{
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so 32 are enough.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("nan");
}

// The whole text must be one finite number. "12x" fails because characters are left over, an empty
// text because nothing is read, and "inf" or "nan" by the last test.
std::optional<double> numberOf(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> switchOf(std::string_view text)
{
    if (text == "on")
        return true;
    if (text == "off")
        return false;
    return std::nullopt;
}

// "key=value" words after the label; nothing when a word has no "=" or a key comes twice.
std::optional<std::map<std::string_view, std::string_view>> wordsOf(std::string_view text)
{
    // Keys and values are views into the caller's text, so the map must not outlive it.
    std::map<std::string_view, std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // For the last word find() gives npos, and substr() then takes all that is left.
        const std::string_view word = text.substr(0, text.find(' '));
        text.remove_prefix(word.size());
        const std::size_t equals = word.find('=');
        // The split is at the first "=", so "a=b=c" has the key "a" and the value "b=c". emplace()
        // reports a key already present, so "yoke=1 yoke=2" rejects the whole text.
        if (equals == std::string_view::npos || !words.emplace(word.substr(0, equals), word.substr(equals + 1)).second)
            return std::nullopt;
    }
    return words;
}

// Serves at most `limit` bytes of another source.
class FirstBytes final : public ByteSource {
public:
    FirstBytes(ByteSource& source, std::size_t limit) : source_(source), left_(limit) {}

    ByteRead read(std::span<char> into) override
    {
        const ByteRead read = source_.read(into.first(std::min(into.size(), left_)));
        // Counts what was delivered, not what was asked for. With a limit of 65536 and 50000 bytes
        // delivered, the next read may ask for at most 15536; at 0 the span passed on is empty.
        left_ -= read.count;
        return read;
    }

private:
    ByteSource& source_;
    std::size_t left_;
};

}  // namespace

std::vector<std::filesystem::path> demoFilesFor(const std::filesystem::path& chosen)
{
    // The three names come from the stem, whatever extension was typed: "other.wav" must not
    // give "other.wav.wav" and "other.wavw.dat".
    std::filesystem::path stem = chosen;
    stem.replace_extension();
    const std::string base = stem.string();
    // The order is matrix, report, sound. Callers pick the files by position, so it must stay.
    return {base + ".mat", base + "w.dat", base + ".wav"};
}

// Compares stems only: the folder and the extension typed play no part, so a demo's name chosen in
// another folder still gives its number.
std::optional<int> demoNumberOf(const std::filesystem::path& chosen)
{
    const std::string stem = chosen.stem().string();
    for (int demo = 1; demo <= static_cast<int>(kDemoCatalogue.size()); ++demo)
        if (std::filesystem::path(std::string(demoEntry(demo).dataFile)).stem() == stem)
            return demo;
    return std::nullopt;
}

// Writes the values the mode does not use as well, since settingsOfLine() refuses a line that
// lacks one. Angles are written in degrees.
std::string settingsLine(const sim::ExploreSettings& settings)
{
    const sim::ControlSettings& control = settings.control;
    const auto mode = std::find_if(std::begin(kModeKeywords), std::end(kModeKeywords),
                                   [&](const ModeKeyword& m) { return m.mode == control.mode; });
    return std::string(kSettingsLabel) + " speed=" + exactNumber(settings.speed)
           + " control=" + std::string(mode->keyword) + " reference=" + exactNumber(control.currentReference)
           + " band=" + exactNumber(control.currentBand) + " frequency=" + exactNumber(control.switchingFrequency)
           + " duty=" + exactNumber(control.dutyRatio) + " hard-chopping=" + (control.hardChopping ? "on" : "off")
           + " turn-on=" + exactNumber(sim::toDegrees(control.turnOnAngle))
           + " turn-off=" + exactNumber(sim::toDegrees(control.turnOffAngle)) + " zero-voltage-loop="
           + (settings.zeroVoltageLoop ? "on" : "off") + " yoke=" + exactNumber(settings.yokeFactor);
}

std::optional<sim::ExploreSettings> settingsOfLine(std::string_view line, int demo)
{
    if (!line.starts_with(kSettingsLabel))
        return std::nullopt;
    const auto words = wordsOf(line.substr(kSettingsLabel.size()));
    if (!words)
        return std::nullopt;
    const auto word = [&](std::string_view key) {
        const auto found = words->find(key);
        // A missing key gives an empty view, which numberOf(), switchOf() and the mode search all
        // refuse. Keys that are not asked for are ignored.
        return found == words->end() ? std::string_view() : found->second;
    };
    const auto mode = std::find_if(std::begin(kModeKeywords), std::end(kModeKeywords),
                                   [&](const ModeKeyword& m) { return m.keyword == word("control"); });
    const auto speed = numberOf(word("speed")), reference = numberOf(word("reference")), band = numberOf(word("band")),
               frequency = numberOf(word("frequency")), duty = numberOf(word("duty")),
               turnOn = numberOf(word("turn-on")), turnOff = numberOf(word("turn-off")), yoke = numberOf(word("yoke"));
    const auto hardChopping = switchOf(word("hard-chopping")), zeroVoltageLoop = switchOf(word("zero-voltage-loop"));
    if (mode == std::end(kModeKeywords) || !speed || !reference || !band || !frequency || !duty || !turnOn || !turnOff
        || !yoke || !hardChopping || !zeroVoltageLoop)
        return std::nullopt;
    sim::ExploreSettings settings;
    settings.speed = *speed;
    settings.control.mode = mode->mode;
    settings.control.currentReference = *reference;
    settings.control.currentBand = *band;
    settings.control.switchingFrequency = *frequency;
    settings.control.dutyRatio = *duty;
    settings.control.hardChopping = *hardChopping;
    settings.control.turnOnAngle = sim::degrees(*turnOn);
    settings.control.turnOffAngle = sim::degrees(*turnOff);
    settings.zeroVoltageLoop = *zeroVoltageLoop;
    settings.yokeFactor = *yoke;
    // The line does not record the demo; it comes from the caller.
    settings.startDemo = demo;
    // The file may have been edited, or come from elsewhere: only what the explorer could have set.
    try {
        sim::checkSettings(settings);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return settings;
}

std::string savedReport(std::string_view report, std::optional<int> savedAs, const sim::ExploreSettings& settings)
{
    // Without a line break find() gives npos, and the whole report counts as the title.
    const std::size_t titleEnd = std::min(report.find("\r\n"), report.size());
    std::string title(report.substr(0, titleEnd));
    if (savedAs) {
        // "Demo 1: Explored from demo 1: ..." becomes "Demo 5: Explored from demo 1: ...".
        const std::string_view was = title;
        const std::size_t colon = was.find(": ");
        // The colon must lie beyond position 5, so that at least one digit stands between "Demo "
        // and it. In "Demo 12: x" it is at 7 and the two characters from 5 are "12"; "Demo : x"
        // has it at 5 and is not taken as a numbered title.
        const bool namesADemo = was.starts_with("Demo ") && colon != std::string_view::npos && colon > 5
                                && was.substr(5, colon - 5).find_first_not_of("0123456789") == std::string_view::npos;
        // A title without a demo number is kept whole behind the new one: "Run" saved as demo 5
        // becomes "Demo 5: Run". `was` views `title`, which works because the new text is complete
        // before it is assigned.
        title = "Demo " + std::to_string(*savedAs) + ": " + std::string(namesADemo ? was.substr(colon + 2) : was);
    }
    // Skips the title's line break. The bound serves a report without one: at 10 bytes, titleEnd +
    // 2 is 12, and substr() would throw for a start beyond the end.
    return title + "\r\n" + settingsLine(settings) + "\r\n"
           + std::string(report.substr(std::min(titleEnd + 2, report.size())));
}

sim::ExploreSettings demoFolderSettings(int demo)
{
    FileByteSource file{std::string(demoEntry(demo).reportFile)};
    if (file.isOpen()) {
        // Limits the search, so a long report without a settings line is not read to its end. The
        // first line that passes wins; one that is refused does not stop the search.
        FirstBytes start(file, kSettingsSearchBytes);
        LineReader lines(start);
        std::string line;
        try {
            while (lines.readLine(line))
                if (auto saved = settingsOfLine(line, demo))
                    return *saved;
        } catch (const Error&) {
            // A report that cannot be read holds no settings either; its demo click says why.
        }
    }
    return sim::demoSettings(demo);
}

bool saveDemoFiles(const std::filesystem::path& chosen, const sim::DemoFileContents& files,
                   const ReplaceQuestion& mayReplace)
{
    const std::vector<std::filesystem::path> paths = demoFilesFor(chosen);
    std::vector<std::filesystem::path> existing;
    for (const std::filesystem::path& path : paths) {
        std::error_code error;
        // symlink_status() looks at the link itself, so a link whose target is gone still counts
        // as an existing file to ask about.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
            existing.push_back(path);
    }
    // One question covers all the files found, and it is asked before anything is written, so a
    // refusal leaves the three files as they were. With none found it is not asked.
    if (!existing.empty() && !mayReplace(existing))
        return false;
    const FileToWrite set[] = {{paths[0], files.matrix}, {paths[1], files.report}, {paths[2], files.sound}};
    writeFilesSafely(set);
    return true;
}

bool saveExploreResult(const std::filesystem::path& chosen, const sim::ExploreResult& result,
                       const ReplaceQuestion& mayReplace)
{
    // Works on a copy, so the result keeps its report without the settings line, and saving it
    // again under another name does not add a second one.
    sim::DemoFileContents files = result.files;
    files.report = savedReport(result.files.report, demoNumberOf(chosen), result.settings);
    return saveDemoFiles(chosen, files, mayReplace);
}

}  // namespace tessary
