#include <cfenv>
#include <iostream>
#include <string>
#include <utility>

#include "records/DecU.h"
#include "format/Format.h"

int32_t VisningsMode = 0;

namespace {

DialogSink& Sink() {
  static DialogSink sink;
  return sink;
}

// The dialog runs the window's event loop, which may leave its own
// floating-point flags and modes behind; the calculation must not see them.
class FloatEnvironmentKeeper {
 public:
  FloatEnvironmentKeeper() { std::fegetenv(&saved_); }
  ~FloatEnvironmentKeeper() { std::fesetenv(&saved_); }
  FloatEnvironmentKeeper(const FloatEnvironmentKeeper&) = delete;
  FloatEnvironmentKeeper& operator=(const FloatEnvironmentKeeper&) = delete;

 private:
  std::fenv_t saved_;
};

// Without a window only the first 60 lines come from here; the rest of the
// list is left to the calculation's own lines.
constexpr int32_t kShowFejlLinjer = 60;

}  // namespace

void SetDialogSink(DialogSink sink) { Sink() = std::move(sink); }

DialogSink CurrentDialogSink() { return Sink(); }

void ShowFejl(std::string_view message, int dialogType) {
  if (VisningsMode >= 1) {
    // A copy, so that a dialog which installs another sink does not pull
    // this one from under its own call.
    DialogSink sink = Sink();
    if (!sink) {
      // No window has installed its dialog: say it somewhere rather than lose it.
      std::cerr << message << '\n';
      return;
    }
    FloatEnvironmentKeeper keeper;
    sink(std::string(message), dialogType);
    return;
  }
  if (Prognose.FejlAntal < kShowFejlLinjer) TilfoejFejl(Prognose, message);
}
