// What task 1 of expdata shows: the assignment on the screen channel, the reference
// listing on the listing channel, and the instructor's answer dialogue.
#pragma once
#include "console.h"
#include "statistics_task.h"
#include "task_loop.h"

namespace expdata {

// The channels the program opens for task 1 of every variant.
inline constexpr int kScreenChannel = 1;
inline constexpr int kListingChannel = 2;

// The header of task 1, which opens every assignment of the program.
frame::HeaderLayout StatisticsHeader();

// The reference listing: every drawn series with its passes, outliers and catastrophes, then
// the interval. Each statement goes to the listing channel.
void PrintStatisticsListing(frame::Console& console, const StatisticsTask& task);

// Rows 6 to 12 below the header: the level, the shown series and the task text. Each
// statement goes to the screen channel.
void PrintStatisticsAssignment(frame::Console& console, const StatisticsTask& task);

// Check mode: the mean, the variance and the two bounds of the interval.
StatisticsAnswers ReadStatisticsAnswers(frame::Console& console);

}  // namespace expdata
