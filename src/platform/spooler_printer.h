#ifndef TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_
#define TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_

#include <chrono>
#include <string>
#include <string_view>

#include "interface/printer_stream.h"

namespace tarnwhistle {

// The printer stream on the system's print spooler: each report becomes one
// print job on the user's default printer, handed to the spooler's `lp`
// command (its standard input carries the text) when the report ends. The
// spooler picks the printer its own way (lpoptions, LPDEST, PRINTER).
//
// A report that cannot be handed over is no error of the program: EndReport
// says why, in lp's own words when lp said something, else "lp could not be
// started", how lp ended, or that it had not finished within `patience`
// (then its whole process group is killed). A break (Ctrl-C, SIGTERM,
// SIGHUP) while lp runs kills it the same way and throws UserBreak at once.
class SpoolerPrinter : public PrinterStream {
 public:
  // lp returns as soon as the job is queued; one that has not after this
  // long is stuck on a spooler that does not answer.
  static constexpr std::chrono::milliseconds kPatience{30000};

  SpoolerPrinter() = default;  // tests nothing
  explicit SpoolerPrinter(std::chrono::milliseconds patience) : patience_(patience) {}

  void WriteLine(std::string_view line) override;
  Result<void> EndReport() override;

 private:
  std::string report_;
  std::chrono::milliseconds patience_ = kPatience;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_SPOOLER_PRINTER_H_
