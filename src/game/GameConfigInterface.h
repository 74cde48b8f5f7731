#pragma once

#include <string>

namespace brackmoor {

/// How a build tells the rest of the game which edition it is. The application object implements it.
class GameConfigInterface {
public:
    virtual ~GameConfigInterface() = default;

    /// The backend's key for production or for development.
    virtual std::string getApiKey(bool production) const = 0;
    /// The secret that signs backend requests.
    virtual std::string getSecretKey() const = 0;

    virtual bool isBrowserVersion() const = 0;
    virtual bool isFacebookBrowser() const = 0;
    virtual bool isKongregateVersion() const = 0;

    virtual bool hasComic() const = 0;
    virtual bool hasPermanentBoosts() const = 0;
};

}  // namespace brackmoor
