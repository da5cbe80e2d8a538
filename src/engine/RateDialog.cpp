/*
 * Shows the rating request as a three-button native dialog and translates the pressed button's
 * index into a result. The callback owns the store link and onClosed, so neither depends on the
 * request still existing when the dialog closes.
 */
#include "engine/RateDialog.h"

#include "engine/NativeDialogs.h"
#include "engine/OpenURL.h"

namespace Engine {

void ShowRateDialog(RateDialogRequest request, std::function<void(RateDialogResult)> onClosed) {
    // The order of the button texts fixes the indices used in the switch below: yes is 0, later is
    // 1 and no is 2. Change both together.
    NativeDialog dialog{std::move(request.Title),
                        std::move(request.Message),
                        {std::move(request.YesText), std::move(request.LaterText), std::move(request.NoText)}};
    NativeDialogs::Current().Show(std::move(dialog),
                                  [storeUrl = std::move(request.StoreUrl), onClosed = std::move(onClosed)](int button) {
                                      RateDialogResult result = RateDialogResult::Closed;
                                      switch (button) {
                                      case 0:
                                          OpenURL(storeUrl);
                                          result = RateDialogResult::Yes;
                                          break;
                                      case 1: result = RateDialogResult::Remind; break;
                                      case 2: result = RateDialogResult::Declined; break;
                                      default: break;
                                      }
                                      if (onClosed)
                                          onClosed(result);
                                  });
}

} // namespace Engine
