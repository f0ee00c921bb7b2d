// The course of the game: the board noted at the start (or the load) and at
// the end of every round, and the window that shows it as a chart.
#pragma once

#include "core/course_chart.h"

namespace velkor {

struct Session;

// Notes the board now as the next point of the game's course.
void noteCoursePoint(GameState& g);

// The chart of the game in play, or in a replay of the record being shown.
CourseChart courseChartOfGame(const GameState& g);

// Shows the chart until OK; the game waits meanwhile.
void showCourseOfGame(Session& s);

}  // namespace velkor
