// The batch mode under the fuzzer: the bytes are a batch's input, given in
// two pieces cut where the first byte says, so that a line may be split
// anywhere. Whatever the lines hold (broken JSON, deep nesting, escapes,
// bytes that are no UTF-8, problems that do not compile), each line that
// is not blank must get exactly one answer, in order, and each answer must
// be one JSON object that the program's own reader reads back, with the
// version and the line's number. A crash, a sanitizer report or a broken
// invariant (abort) is a fault.
//
// The test run gives it FUZZ_SECONDS (30). To fuzz longer by hand, in the
// sanitizer build:
//   build-asan/fuzz/batch_fuzz -max_total_time=3600 -timeout=10 \
//       -max_len=300 build-asan/fuzz/corpus-batch_fuzz fuzz/corpus/batch_fuzz
// and copy every input that found a fault into fuzz/corpus/batch_fuzz/,
// named for what it found.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "main/one_shot/batch_mode.h"
#include "main/one_shot/json_reader.h"
#include "numbers/real.h"

namespace tarnwhistle {
namespace {

void Check(bool holds) {
  if (!holds) abort();
}

// The numbers of the lines that are not blank, from 1, as BatchRun counts
// them: LF ends a line, and a last one needs no line end.
std::vector<int64_t> AnsweredLines(std::string_view input) {
  std::vector<int64_t> numbers;
  int64_t number = 0;
  while (!input.empty()) {
    const size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    if (line.find_first_not_of(" \t") != std::string_view::npos) numbers.push_back(number);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  return numbers;
}

// The member `key` of an object that the reader gave, or null.
const JsonValue* Member(const JsonValue& object, std::string_view key) {
  for (size_t k = 0; k < object.keys.size(); ++k) {
    if (object.keys[k] == key) return &object.items[k];
  }
  return nullptr;
}

void CheckAnswer(std::string_view answer, int64_t line) {
  const Result<JsonValue> reading = ReadJson(answer);
  Check(reading.ok());
  Check(reading->kind == JsonValue::Kind::kObject);
  const JsonValue* version = Member(*reading, "version");
  const JsonValue* number = Member(*reading, "line");
  Check(version != nullptr && version->text == "1");
  Check(number != nullptr && number->text == std::to_string(line));
  Check(Member(*reading, "status") != nullptr);
}

}  // namespace
}  // namespace tarnwhistle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwhistle;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = data[0] % (input.size() + 1);
  CommandLineOptions shared;
  shared.range = {Real::FromInt(-2), Real::FromInt(2)};
  BatchRun batch(shared);
  std::string output = batch.Add(input.substr(0, cut));
  output += batch.Add(input.substr(cut));
  output += batch.End();
  const std::vector<int64_t> lines = AnsweredLines(input);
  std::string_view rest = output;
  for (const int64_t line : lines) {
    const size_t end = rest.find('\n');
    Check(end != std::string_view::npos);
    CheckAnswer(rest.substr(0, end), line);
    rest.remove_prefix(end + 1);
  }
  Check(rest.empty());
  return 0;
}
