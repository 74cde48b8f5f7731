/*
 * Turns one HTTP answer at a time into a texture, with `mRequest` holding the id of the download
 * under way, or 0.
 */
#include "platform/net/PictureLoader.h"

#include <fmt/format.h>

#include "platform/display/Texture.h"
#include "platform/net/Http.h"

namespace brackmoor {

PictureLoader::PictureLoader(Callback<const Ref<Texture>&> onLoaded, Callback<const std::string&> onError)
    : mOnLoaded(std::move(onLoaded)), mOnError(std::move(onError)) {}

void PictureLoader::load(const std::string& url) {
    cancel();
    mRequest = Http::send({.url = url}, {this, &PictureLoader::onResponse});
}

void PictureLoader::cancel() {
    Http::cancel(std::exchange(mRequest, 0));
}

void PictureLoader::onResponse(const HttpResponse& response) {
    // Cleared before the callbacks, because one of them may call `load`, whose new id must not be
    // wiped.
    mRequest = 0;
    if (!response.isSuccess())
        return mOnError(response.status == 0 ? response.error : fmt::format("HTTP status {}", response.status));

    Ref<Texture> picture;
    try {
        picture = Texture::fromBitmap(Bitmap::decode(response.body));
    } catch (const std::exception& error) {
        return mOnError(error.what());
    }
    // Outside the try, so that an exception from the callback is not reported as a bad picture.
    mOnLoaded(picture);
}

}  // namespace brackmoor
