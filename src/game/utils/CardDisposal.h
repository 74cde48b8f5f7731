#pragma once

#include <map>

#include "platform/core/Object.h"

namespace brackmoor {
class KDCard;
class KDCardSocket;
class KDCardXL;
}  // namespace brackmoor

/// The part of DictionaryUtils that deals with cards on the screen rather than with their records.
namespace brackmoor::DictionaryUtils {

/// Takes the card off its parent and, unless it is to be kept, disposes it and frees all its textures.
void disposeCard(const Ref<KDCard>& card, bool keep = false);
/// Closes a zoomed view, if there is one, and frees its large textures.
void disposeCardXL(const Ref<KDCardXL>& view);
void disposeCatalogCards(const std::map<int, Ref<KDCard>>& cards, bool keep = false);
/// The cards in the sockets are disposed even when the sockets are kept.
void disposeCatalogCards(const std::map<int, Ref<KDCardSocket>>& sockets, bool keep = false);

/// Whether the first card is the more valuable.
bool sortCardsArrByValue(const Ref<KDCard>& first, const Ref<KDCard>& second);

}  // namespace brackmoor::DictionaryUtils
