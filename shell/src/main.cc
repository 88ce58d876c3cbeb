// Process entry: takes no arguments and reads no configuration.
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "core/asset_table.h"
#include "core/startup.h"
#include "gtk/gtk_platform.h"
#ifdef TARVONA_TEST_SEAMS
#include "gtk/test_seams.h"
#endif
#include "update/update_loop.h"

int main() {
  tarvona::PlatformSeams seams;
#ifdef TARVONA_TEST_SEAMS
  seams = tarvona::MakeTestSeams();
#endif
  tarvona::GtkPlatform platform(std::move(seams));
  std::function<void()> update_loop;
#ifndef TARVONA_TEST_SEAMS
  // The seams binary serves fixture pages and never asks a feed.
  update_loop = [&platform] { tarvona::StartUpdateLoop(*platform.app_host()); };
#endif
  int status = tarvona::RunShell(platform, tarvona::EmbeddedAssetTable(), update_loop, std::cerr);
  if (status != 0 || !platform.app_host()) return status;
  if (std::optional<std::string> next = platform.app_host()->PendingRestart()) {
    // Only reached when exec failed; nothing may be written before it is tried.
    const std::string failure = tarvona::ExecRestart(*next);
    std::cerr << "Tarvona " << failure << std::endl;
    return 1;
  }
#ifndef TARVONA_TEST_SEAMS
  // The window is gone: the loop's thread must end before the host it uses does.
  if (!tarvona::StopUpdateLoop(std::chrono::seconds(5))) {
    // Still installing: leave at once rather than tear down what it holds. The
    // swap is one step; a half-unpacked staging folder is removed at a later start.
    std::cerr << "Tarvona: güncelleme işi sürerken kapatıldı" << std::endl;
    std::_Exit(status);
  }
#endif
  return status;
}
