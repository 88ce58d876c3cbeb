/*
 * Decides whether a crashed page is reloaded and builds the page shown when it is not. Crash times
 * are kept oldest first and expire from the front, so callers must pass times that never go
 * backwards.
 */
#include "core/crash_guard.h"

namespace tarvona {

bool CrashGuard::ShouldReload(Clock::time_point now) {
  while (!crashes_.empty() && now - crashes_.front() >= kWindow) crashes_.pop_front();
  crashes_.push_back(now);
  // The current crash is already counted: with crashes at 0, 20 and 59 s the sizes are 1, 2 and 3,
  // and the third is refused.
  if (static_cast<int>(crashes_.size()) < kLimit) return true;
  crashes_.clear();
  return false;
}

// The address is inserted as it is, so it must be fit for a double-quoted HTML attribute.
std::string CrashPageHtml(const std::string& retry_url) {
  // Self-contained: nothing of the panel's own assets may be needed to show it.
  return R"(<!doctype html>
<html lang="tr"><head><meta charset="utf-8"><title>Tarvona</title>
<style>
body{margin:0;height:100vh;display:flex;align-items:center;justify-content:center;font-family:sans-serif;background:#f4f4f5;color:#18181b}
main{max-width:32rem;padding:2rem;background:#fff;border-radius:.75rem;box-shadow:0 1px 3px rgba(0,0,0,.15)}
h1{font-size:1.25rem;margin:0 0 .75rem}p{line-height:1.5;margin:0 0 1.5rem}
a{display:inline-block;padding:.6rem 1.2rem;border-radius:.5rem;background:#2563eb;color:#fff;text-decoration:none;font-weight:600}
</style></head><body><main>
<h1>Panel gösterilemiyor</h1>
<p>Sayfayı gösteren işlem bir dakika içinde üç kez beklenmedik biçimde kapandı, bu yüzden panel yeniden açılmadı. Kaydedilmemiş değişiklikler kaybolmuş olabilir.</p>
<a id="retry" href=")" + retry_url + R"(">Yeniden Dene</a>
</main></body></html>
)";
}

}  // namespace tarvona
