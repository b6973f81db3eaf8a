// ScopedValue: sets a variable for the length of a scope and puts the old
// value back when the scope ends, by return or by an unwinding error
// (the halting switch, FileOpenMode, the current work area).
#ifndef KIT_BASE_SCOPED_VALUE_H_
#define KIT_BASE_SCOPED_VALUE_H_

#include <utility>

namespace kit {

template <typename T>
class [[nodiscard]] ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable_(variable), saved_(variable) { variable_ = std::move(value); }
  ~ScopedValue() { variable_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable_;
  T saved_;
};

// Remembers the variable's value and puts it back at the end of the scope.
template <typename T>
class [[nodiscard]] ScopedRestore {
 public:
  explicit ScopedRestore(T& variable) : variable_(variable), saved_(variable) {}
  ~ScopedRestore() { variable_ = std::move(saved_); }
  ScopedRestore(const ScopedRestore&) = delete;
  ScopedRestore& operator=(const ScopedRestore&) = delete;

 private:
  T& variable_;
  T saved_;
};

}  // namespace kit

#endif  // KIT_BASE_SCOPED_VALUE_H_
