#pragma once
namespace framework {

// Registers the widgets that window templates place, with their template fields and the
// operations their animator events and action lists call. Call once at start-up.
void RegisterUiWidgetComponents();

}  // namespace framework
