/*
 * Registers one GuiEnvironment for the whole platform test program.
 */
#include "support/GuiEnvironment.h"

namespace {

testing::Environment* const Gui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
