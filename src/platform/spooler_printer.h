#ifndef TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_
#define TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_

#include <string>
#include <string_view>

#include "platform/printer_stream.h"

namespace tarnwhistle {

// The printer stream on the system's print spooler: each report becomes one
// print job on the user's default printer.
class SpoolerPrinter : public PrinterStream {
 public:
  SpoolerPrinter() = default;  // tests nothing

  void WriteLine(std::string_view line) override;
  void EndReport() override;

 private:
  std::string report_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_
