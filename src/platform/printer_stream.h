#ifndef TARNWHISTLE_PLATFORM_PRINTER_STREAM_H_
#define TARNWHISTLE_PLATFORM_PRINTER_STREAM_H_

#include <string>
#include <string_view>

namespace tarnwhistle {

// The printer: a text stream opened at start-up without testing any device.
// A report is written line by line and handed to the printer when its last
// line is written; a failure to hand it over is a run-time input/output
// error.
class PrinterStream {
 public:
  virtual ~PrinterStream() = default;
  virtual void WriteLine(std::string_view line) = 0;
  virtual void EndReport() = 0;
};

// A printer that keeps what reaches it, for tests.
class MemoryPrinter : public PrinterStream {
 public:
  void WriteLine(std::string_view line) override {
    pending_ += line;
    pending_ += '\n';
  }
  void EndReport() override {
    printed_ += pending_;
    pending_.clear();
    ++reports_;
  }

  // Every report handed over so far, lines ended by "\n".
  const std::string& printed() const { return printed_; }
  int reports() const { return reports_; }

 private:
  std::string pending_;
  std::string printed_;
  int reports_ = 0;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_PRINTER_STREAM_H_
