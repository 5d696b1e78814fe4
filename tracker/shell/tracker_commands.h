#pragma once

namespace spw {

// The tracker's own commands; the framework's standard ones are used by their numbers.
namespace trk {
inline constexpr int kViewOneFile = 100;
inline constexpr int kSelectSet = 101;
inline constexpr int kMemory = 102;
inline constexpr int kNewStats = 103;
inline constexpr int kTrendGraph = 104;
inline constexpr int kPrint = 105;
inline constexpr int kCloseReports = 106;  // broadcast: every report window closes
inline constexpr int kPrintReport = 107;   // broadcast: the front report window prints
inline constexpr int kFrontEnd = 108;
inline constexpr int kSurvey = 109;
inline constexpr int kMonthGraph = 110;
inline constexpr int kQueryList = 111;
inline constexpr int kHelp = 112;
inline constexpr int kDirectorySummary = 113;  // the directory summary of the set shown
inline constexpr int kSurveyHere = 114;        // SPWK on the directory of the front report's top line
inline constexpr int kAbout = 1002;
inline constexpr int kCalendar = 1004;
inline constexpr int kCalculator = 1006;
}  // namespace trk

}  // namespace spw
