#ifndef TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_
#define TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_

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
  [[nodiscard]] virtual std::string EndReport() = 0;
};

// A printer that keeps what reaches it, for tests.
class MemoryPrinter : public PrinterStream {
 public:
  void WriteLine(std::string_view line) override {
    pending_ += line;
    pending_ += '\n';
  }
  std::string EndReport() override {
    std::string failure = std::move(failure_);
    failure_.clear();
    if (failure.empty()) {
      printed_ += pending_;
      ++reports_;
    }
    pending_.clear();
    return failure;
  }

  // The next report is refused with `reason`.
  void RefuseNextReport(std::string reason) { failure_ = std::move(reason); }

  // Every report handed over so far, lines ended by "\n".
  const std::string& printed() const { return printed_; }
  int reports() const { return reports_; }

 private:
  std::string pending_;
  std::string printed_;
  int reports_ = 0;
  std::string failure_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_PRINTER_STREAM_H_
