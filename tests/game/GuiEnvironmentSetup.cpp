#include <QApplication>

#include "support/GuiEnvironment.h"

namespace {

// The play field is a widget, so this program needs the widget application.
testing::Environment* const Gui = testing::AddGlobalTestEnvironment(new AppEnvironment<QApplication>);

} // namespace
