#pragma once

#include "platform/core/Callback.h"

namespace brackmoor {

class Event;
class ExpansionFiles;

/// Sees to it that the store's expansion files are on the device, and reports their download on the message line.
class ExpansionFilesMng : public Object {
public:
    explicit ExpansionFilesMng(Callback<> onPresent);

    /// Asks whether the main file is there, and downloads it if not.
    void check();
    bool isPresent() const { return mPresent; }

    const Ref<ExpansionFiles>& getFiles() const { return mFiles; }

private:
    void onStatus(Event& event);
    void onState(Event& event);
    void onProgress(Event& event);

    Ref<ExpansionFiles> mFiles;
    Callback<> mOnPresent;
    bool mPresent = false;
};

}  // namespace brackmoor
