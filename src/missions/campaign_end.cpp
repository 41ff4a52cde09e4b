/*
 * Clears the static flag before showing the notice, so a later start stays silent.
 */
#include "missions/campaign_end.h"

#include "core/menu.h"

void CampaignEnd::Start() {
    if (!Completed) return;
    Completed = false;
    if (Menu* notice = Notice.get()) notice->Show();
}
