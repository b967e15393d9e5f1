#pragma once

#include <cstdint>

class TfrmMain;
class TfrmMainDesign;
namespace ui {
class TsComboBox;
}

// Pieces of the setup screens that the wizard and the short setup sequence share.

// lbStep across PanelStep.
void CentreStepTitle(TfrmMainDesign& form);
// The crossing-speed item for a speed code (items run from the slowest speed); code 3 has none
// and leaves the selection.
void SelectSpeedItem(ui::TsComboBox& combo, std::int32_t speed);
// The threshold step's scale, gauge, track bar and value shown or hidden together.
void ShowThresholdControls(TfrmMainDesign& form, bool show);
// From a setup screen back to the monitoring screen with its indicators at norm; what failed reads
// had greyed is drawn over, so nothing is put back later.
void RestoreMonitoringScreen(TfrmMain& form);
