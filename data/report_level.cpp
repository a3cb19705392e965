#include "report_level.h"

namespace tessary {

namespace {

constexpr std::string_view::size_type LevelWidth = 5;

}  // namespace

std::optional<std::string_view> levelValue(std::string_view line)
{
    if (line.find(LevelMarker) == std::string_view::npos)
        return std::nullopt;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return line.substr(0, LevelWidth);
    return line.substr(colon + 1, LevelWidth);
}

}  // namespace tessary
