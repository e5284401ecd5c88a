#ifndef TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_
#define TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_

#include <optional>
#include <string>
#include <string_view>

namespace tarnwhistle {

// The printer: a text stream opened at start-up without testing any device.
// A report is written line by line and handed to the printer when its last
// line is written.
class PrinterStream {
 public:
  virtual ~PrinterStream() = default;
  virtual void WriteLine(std::string_view line) = 0;
  // Hands the report over. Returns why the printer did not take it, one
  // line for the user, or nothing when it did.
  [[nodiscard]] virtual std::optional<std::string> EndReport() = 0;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_
