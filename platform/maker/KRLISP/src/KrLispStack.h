// The stack an outermost evaluation runs on: reserved once for the
// interpreter, its pages taken as the evaluation touches them, so that a
// deep recursion of a LISP program is bounded by the evaluation depth and
// not by the stack of the thread that called it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace KrLisp
{
class EvaluationStack
{
public:
  static constexpr std::size_t kBytes = std::size_t(512) << 20;
  // Room kept below the lowest frame the evaluation may reach, for what the
  // host runs from there (a command, a dialog).
  static constexpr std::size_t kHostRoom = std::size_t(8) << 20;

  EvaluationStack() = default;
  ~EvaluationStack();
  EvaluationStack(const EvaluationStack&) = delete;
  EvaluationStack& operator=(const EvaluationStack&) = delete;

  // Reserves the stack (once); false when it cannot be had.
  bool Reserve();
  // Runs the body on the reserved stack and rethrows what it threw.
  void Run(const std::function<void()>& body);
  // The lowest address an evaluation on this stack may reach.
  std::uintptr_t Limit() const { return m_base ? std::uintptr_t(m_base) + kGuard + kHostRoom : 0; }
  // Gives the pages below the top back when an evaluation went deeper than
  // the given address.
  void Trim(std::uintptr_t lowest);

private:
  static constexpr std::size_t kGuard = 64 * 1024;
  void* m_base = nullptr;
  bool m_failed = false;
};
} // namespace KrLisp
