#pragma once
// One run of an ActionListAsset, on a scene object of its own made for it. The registry's
// record of the run destroys the object when the run is over.

#include <cstdint>

#include "velakit/actions/ActionList.h"
#include "velakit/core/Event.h"

namespace Vela {

class ActionListAsset;

class RuntimeActionList : public ActionList {
public:
    RuntimeActionList() { runtimeList_ = this; }

    Engine::Ref<ActionListAsset> assetSource;

    /// Takes the asset's settings, parameter copies and actions (cloned when the asset runs
    /// several instances), then starts it unless `dontRun`.
    void DownloadActions(ActionListAsset* asset, int32_t i, bool doSkip, bool addToSkipQueue,
                         bool dontRun);
    /// Destroys the instance's scene object (at the end of the frame).
    void DestroySelf();

    void BeginActionList(int32_t i, bool addToSkipQueue) override;
    void Kill() override;
    void ReturnLastResultToSource(int32_t outputIndex, int32_t actionIndex) override;
    void FinishPause() override;
    void PrintActionComment(Action* action) override;
    void AddResumeToManager(int32_t startIndex) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool InRealTimeMode() const override;

private:
    void BeforeChangeScene();

    EventSubscription beforeChangeScene_;
    EventSubscription afterChangeScene_;
};

}  // namespace Vela
