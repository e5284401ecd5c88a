#ifndef TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_
#define TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_

#include <chrono>
#include <string>
#include <string_view>

#include "platform/printer_stream.h"

namespace tarnwhistle {

// The printer stream on the system's print spooler: each report becomes one
// print job on the user's default printer, handed to the spooler's `lp`
// command (its standard input carries the text) when the report ends. The
// spooler picks the printer its own way (lpoptions, LPDEST, PRINTER).
//
// A report that cannot be handed over is a run-time error: kPrinterMissing
// when `lp` cannot be started, kPrinterWriteFault when it refuses the job,
// stops reading, or has not finished within `patience`.
class SpoolerPrinter : public PrinterStream {
 public:
  // lp returns as soon as the job is queued; one that has not after this
  // long is stuck on a spooler that does not answer.
  static constexpr std::chrono::milliseconds kPatience{30000};

  SpoolerPrinter() = default;  // tests nothing
  explicit SpoolerPrinter(std::chrono::milliseconds patience) : patience_(patience) {}

  void WriteLine(std::string_view line) override;
  void EndReport() override;

 private:
  std::string report_;
  std::chrono::milliseconds patience_ = kPatience;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_
