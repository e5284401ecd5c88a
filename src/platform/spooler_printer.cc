#include "platform/spooler_printer.h"

#include "numbers/run_error.h"

// Stand-in until the spooler hand-over is built.
namespace tarnwhistle {

void SpoolerPrinter::WriteLine(std::string_view line) {
  report_ += line;
  report_ += '\n';
}

void SpoolerPrinter::EndReport() { RaiseRunError(kPrinterMissing); }

}  // namespace tarnwhistle
