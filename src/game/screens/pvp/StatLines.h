#pragma once

#include <vector>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;
struct MatchRecord;

/// Lines of a title and a number, to lay into one of the hub's buttons.
class StatLines : public Component {
public:
    /// Answers the field of the number.
    Ref<KDTextfield> addLine(const char* titleId, int value);

private:
    int mLineCount = 0;
};

/// How many players are waiting and how many matches are under way.
class QueueStats : public StatLines {
public:
    void dispose() override;

    /// Asks now, and goes on asking for as long as the backend answers.
    void refresh();

protected:
    void init() override;

private:
    using Refresh = void (QueueStats::*)();

    bool mayAsk() const;
    void refreshReadyMatchesAmount();
    void refreshActiveMatchesAmount();
    void onMatches(const Weak<KDTextfield>& number, Refresh again, const std::vector<MatchRecord>& matches);

    Ref<KDTextfield> mReadyAmount;
    Ref<KDTextfield> mActiveAmount;
};

}  // namespace brackmoor
