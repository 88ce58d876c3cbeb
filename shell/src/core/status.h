// Success or a failure text, and a value or a failure text.
#ifndef TARVONA_SHELL_CORE_STATUS_H_
#define TARVONA_SHELL_CORE_STATUS_H_

#include <optional>
#include <string>
#include <utility>

namespace tarvona {

// Success is the absence of an error text, so a default Status is a success, while Error("") is
// still a failure.
class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !error_.has_value(); }
  const std::string& message() const {
    // A static string gives the success case something that outlives the call to refer to; on
    // failure the reference lasts as long as this Status.
    static const std::string kEmpty;
    return error_ ? *error_ : kEmpty;
  }

 private:
  explicit Status(std::string message) : error_(std::move(message)) {}
  std::optional<std::string> error_;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  Result(Status status) : status_(std::move(status)) {  // NOLINT: carries an error
    // A success without a value would contradict itself, so it becomes a failure. Hence ok() and
    // status().ok() agree after construction.
    if (status_.ok()) status_ = Status::Error("boş sonuç");
  }

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }
  const std::string& message() const { return status_.message(); }
  // Call only after ok() returned true; dereferencing an empty optional is undefined.
  T& value() { return *value_; }
  const T& value() const { return *value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace tarvona

#endif  // TARVONA_SHELL_CORE_STATUS_H_
