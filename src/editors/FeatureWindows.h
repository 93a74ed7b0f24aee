#pragma once
// Puts the feature windows into the main window's tabs (in place of their placeholders).

namespace tlx::editors {

void RegisterEditorWindows();

} // namespace tlx::editors
