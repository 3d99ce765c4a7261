// The progress tests link the window in: the converter's calls reach it
// directly, the way a "-n" run's reach the module it loads.
#include "converter/ReportMessage.h"

namespace {

const bool kWindowLinkedIn = (Converter::g_progressWindowCalls = &Converter::kProgressWindowCalls, true);

}  // namespace
