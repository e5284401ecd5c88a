#ifndef TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_
#define TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_

#include <string_view>

#include "numbers/result.h"

namespace tarnwhistle {

// The printer: a text stream opened at start-up without testing any device.
// A report is written line by line and handed to the printer when its last
// line is written.
class PrinterStream {
 public:
  virtual ~PrinterStream() = default;
  virtual void WriteLine(std::string_view line) = 0;
  // Hands the report over: Ok, or why the printer did not take it, one
  // line for the user.
  virtual Result<void> EndReport() = 0;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_
