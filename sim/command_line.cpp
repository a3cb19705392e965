// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/command_line.h"

#include "sim/demo_catalogue.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace tessary::sim {

const char* const usageText = "Usage: tessary-demogen [--output FOLDER] [--demos LIST] [--frequency-scale X]\n"
                              "                       [--run-up START END SECONDS] [--stator-modes]\n"
                              "Computes Tessary's demo files from a model of a 6/4 switched reluctance drive.\n"
                              "\n"
                              "  -o, --output FOLDER  where to write the files (made if missing; default: .)\n"
                              "  -d, --demos LIST     which demos, e.g. 1,3,5-7 (default: all eleven)\n"
                              "  -f, --frequency-scale X\n"
                              "                       multiply the stator's natural frequencies by X, 0.5 to 2\n"
                              "                       (default: 1)\n"
                              "  --run-up START END SECONDS\n"
                              "                       instead of the demos: the drive swept from START to END rpm\n"
                              "                       (10 to 10000) in SECONDS (0.1 to 60) with the control of the\n"
                              "                       first demo listed (default 1); writes runup.wav and runup.mat\n"
                              "  --stator-modes       instead of the demos: print the stator's geometry and its modes\n"
                              "                       over the yoke thicknesses (for sim/validation/stator_modes.py)\n"
                              "  -h, --help           show this text\n"
                              "\n"
                              "Writes demoN.mat, demoNw.dat and demoN.wav for each demo N, and tv440.wav.\n";

namespace {

// Accepts the text only if from_chars consumes all of it, so "3x", " 3" and "+3" are refused, as
// is a number too large for int.
int demoNumber(std::string_view text)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw std::invalid_argument("not a demo number: '" + std::string(text) + "'");
    if (value < 1 || value > kDemoCount)
        throw std::invalid_argument("no demo " + std::string(text) + " (demos are 1 to 11)");
    return value;
}

// what: e.g. "the frequency scale must be a number from 0.5 to 2".
double numberWithin(const std::string& text, double lowest, double highest, const std::string& what)
{
    double value = 0.0;
    // from_chars also reads "nan" and "inf". The range test is a negated "within" because every
    // ordered comparison with NaN is false: this form refuses NaN, where testing for below or
    // above the limits would let it pass.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()
        || !(value >= lowest && value <= highest))
        throw std::invalid_argument(what + ": '" + text + "'");
    return value;
}

double frequencyScale(const std::string& text)
{
    return numberWithin(text, 0.5, 2.0, "the frequency scale must be a number from 0.5 to 2");
}

}  // namespace

std::vector<int> parseDemoList(std::string_view text)
{
    std::vector<int> demos;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma, substr takes the whole rest. An empty item, as in "1,,3" or after a
        // trailing comma, reaches demoNumber and throws.
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const int first = demoNumber(item.substr(0, dash));
        // A second dash stays in the right-hand part, so "5-7-9" fails on "7-9".
        const int last = dash == std::string_view::npos ? first : demoNumber(item.substr(dash + 1));
        if (last < first)
            throw std::invalid_argument("empty demo range: '" + std::string(item) + "'");
        for (int n = first; n <= last; ++n)
            demos.push_back(n);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // unique removes only neighbouring repeats, so the sort has to come first: "5-7,1,6" collects
    // 5 6 7 1 6 and returns 1 5 6 7.
    std::sort(demos.begin(), demos.end());
    demos.erase(std::unique(demos.begin(), demos.end()), demos.end());
    return demos;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool demosGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Steps i on to the value, so that the loop's own increment then passes it. The value is
        // taken as it stands, even if it looks like an option. argument still refers to the
        // option's name, which the message uses.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "-h" || argument == "--help") {
            // The walk goes on after this, so a bad argument later still throws.
            line.help = true;
        } else if (argument == "-o" || argument == "--output") {
            line.output = value();
        } else if (argument.rfind("--output=", 0) == 0) {
            // The number is the length of the prefix, equals sign included; the same holds for the
            // two other long forms below.
            line.output = argument.substr(9);
        } else if (argument == "-d" || argument == "--demos") {
            line.demos = parseDemoList(value());
            demosGiven = true;
        } else if (argument.rfind("--demos=", 0) == 0) {
            line.demos = parseDemoList(argument.substr(8));
            demosGiven = true;
        } else if (argument == "-f" || argument == "--frequency-scale") {
            line.frequencyScale = frequencyScale(value());
        } else if (argument.rfind("--frequency-scale=", 0) == 0) {
            line.frequencyScale = frequencyScale(argument.substr(18));
        } else if (argument == "--stator-modes") {
            line.statorModes = true;
        } else if (argument == "--run-up") {
            // Each value() call consumes one argument, so these statements must stay in the order
            // START, END, SECONDS.
            RunUpRequest request;
            request.startSpeed = numberWithin(value(), 10.0, 10000.0, "the run-up's speeds must be 10 to 10000 rpm");
            request.endSpeed = numberWithin(value(), 10.0, 10000.0, "the run-up's speeds must be 10 to 10000 rpm");
            request.duration = numberWithin(value(), 0.1, 60.0, "the run-up's duration must be 0.1 to 60 s");
            line.runUp = request;
        } else {
            throw std::invalid_argument("unknown argument '" + argument + "'");
        }
    }
    // Reached by "--output=" or an empty argument after -o; the default "." passes.
    if (line.output.empty())
        throw std::invalid_argument("the output folder must not be empty");
    // Counting up keeps the list ascending, with demo 1 at its front.
    if (!demosGiven)
        for (int n = 1; n <= kDemoCount; ++n)
            line.demos.push_back(n);
    return line;
}

}  // namespace tessary::sim
