#pragma once

namespace spw::tv {
class Application;
}

namespace spw {

// The run confirmation: true when the user chose Ok.
bool ConfirmRun(tv::Application& app);
void RunHelpDialog(tv::Application& app);
void RunAboutDialog(tv::Application& app);

}  // namespace spw
