#pragma once

#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window/window_definition.h"

namespace platform {

// A window built from its record: it owns its controls, finds them by name, sees every
// key of its controls before they do, and keeps its outer size whatever frame it gets.
class LoadedWindow : public QWidget {
  Q_OBJECT

 public:
  // The window, hidden, with the record's caption, size and position and this icon.
  LoadedWindow(const WindowRecord& record, const QIcon& icon);

  [[nodiscard]] std::int32_t Id() const { return id_; }

  // Takes a control built with this window as its parent; its keys reach the window first.
  void AddControl(std::string_view name, QObject* control);
  [[nodiscard]] QObject* FindControl(std::string_view name) const;

  // Runs a bound handler. Meanwhile the window takes no input but a close request, which
  // is carried out once the handler has returned.
  void RunHandler(const std::function<void()>& handler);

 signals:
  // The window has accepted a close request.
  void Closed();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitOuterSize();

  std::int32_t id_;
  QSize outerSize_;
  std::vector<std::pair<std::string_view, QObject*>> controls_;
  int handlersRunning_ = 0;
  bool closeWaiting_ = false;
};

}  // namespace platform
