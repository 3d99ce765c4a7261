// The export of the progress window's module.
#include "converter/progress/ProgressWindowCalls.h"

extern "C" __attribute__((visibility("default"))) const Converter::ProgressWindowCalls* BWOrvikProgressWindowCalls() {
    return &Converter::kProgressWindowCalls;
}
