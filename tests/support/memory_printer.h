#ifndef TARNWHISTLE_TESTS_SUPPORT_MEMORY_PRINTER_H_
#define TARNWHISTLE_TESTS_SUPPORT_MEMORY_PRINTER_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "interface/printer_stream.h"

namespace tarnwhistle {

// A printer that keeps what reaches it, for tests.
class MemoryPrinter : public PrinterStream {
 public:
  void WriteLine(std::string_view line) override {
    pending_ += line;
    pending_ += '\n';
  }
  Result<void> EndReport() override {
    const std::string report = std::exchange(pending_, "");
    if (refusal_) return Failure(*std::exchange(refusal_, std::nullopt));
    printed_ += report;
    ++reports_;
    return Ok();
  }

  // The next report is refused with `reason`.
  void RefuseNextReport(std::string reason) { refusal_ = std::move(reason); }

  // Every report handed over so far, lines ended by "\n".
  const std::string& printed() const { return printed_; }
  int reports() const { return reports_; }

 private:
  std::string pending_;
  std::string printed_;
  int reports_ = 0;
  std::optional<std::string> refusal_;  // the next report's, if it is to be refused
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_SUPPORT_MEMORY_PRINTER_H_
