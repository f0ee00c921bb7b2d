// The chart of a game's course: each power's countries and armies round by
// round, one line per power in its flag's colour with its own dashes, the
// winner named and every elimination marked with its round. The game's window
// and `velkor-sim record --svg` draw the same picture from this module.
#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"
#include "files/record_file.h"

namespace velkor {

struct CourseChart {
    std::string heading;               // the picture's first line
    std::string startLabel = "Start";  // the first point on the round axis
    int powers = 2;
    Table<std::string, kPlayers> name;
    Table<std::string, kPlayers> flagPicture;  // "08.gif" .. "27.gif"
    std::string winner;                        // the winner's name; empty while the game goes on
    // The first point is the start, each further one the end of a round.
    std::vector<CoursePoint> points;
};

// The board of the game now, as a point of its course.
CoursePoint coursePointOf(const GameState& g);

// The points of a record's snapshots. A country belongs to the lowest slot
// with armies on it, and one nobody has armies on keeps its owner from the
// snapshot before, as the replay shows it.
std::vector<CoursePoint> coursePointsOf(const std::vector<Snapshot>& snapshots);

// The round in which a power lost its last country (the number of the point,
// the start being 0), or 0 when it never lost them all.
int eliminationRound(const CourseChart& chart, int slot);

// The heading of a record's chart: its file, scenario, powers and rounds (the
// snapshots after the first), how many of them are shown when not all are,
// and whether the game it records is unfinished.
std::string recordChartHeading(const std::string& file, int scenario, int powers,
                               std::size_t snapshots, std::size_t shown, bool finished);

// The chart as an SVG document.
std::string courseChartSvg(const CourseChart& chart);

// The chart in words for a screen reader: per power its countries and armies
// at the last point and the round it was eliminated in.
std::string courseChartText(const CourseChart& chart);

}  // namespace velkor
