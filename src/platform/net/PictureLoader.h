#pragma once

#include <string>

#include "platform/core/Callback.h"

namespace brackmoor {

class Texture;
struct HttpResponse;

/// Downloads one PNG or JPEG picture at a time and decodes it as it arrives. One over 1024 pixels a side is an error.
class PictureLoader : public Object {
public:
    /// The texture has one pixel to a stage unit. `onError` is told the cause.
    explicit PictureLoader(Callback<const Ref<Texture>&> onLoaded, Callback<const std::string&> onError = {});

    /// Replaces any download under way.
    void load(const std::string& url);

    /// No callback follows.
    void cancel();
    void dispose() override { cancel(); }

    bool isLoading() const { return mRequest != 0; }

private:
    void onResponse(const HttpResponse& response);

    Callback<const Ref<Texture>&> mOnLoaded;
    Callback<const std::string&> mOnError;
    unsigned mRequest = 0;
};

}  // namespace brackmoor
