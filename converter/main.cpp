// BW-VOQ-Orvik: converts one image file into one texture file per run.
#include <cstdio>

#include "converter/CommandLine.h"
#include "converter/Conversion.h"

int main(int argc, char** argv) {
    Converter::CommandLine line = Converter::ScanCommandLine(argc, argv);
    int result = Converter::RunConversion(line);
    std::fflush(stdout);
    return result;
}
