// One comparison a face server recorded, as the answer to the comparison
// history (806) carries it: 6,512 bytes, texts UTF-8 and NUL-terminated
// when the server behaves. Everything read from it stays inside its fields:
// the target count comes from the server and is clamped to the five slots.
#pragma once

#include "FaceTargetInfo.h"

#include <QMetaType>
#include <QString>

#include <cstddef>
#include <functional>

struct QueryAlamrResult
{
    enum { FaceCompareKind = 153, MaxTargets = 5 };

    char szDevId[64];
    int nChannel;  // counted from 0
    int nKind;
    char reserved[8];
    char szTime[300];
    int nTargetNum;
    FaceTargetInfo targets[MaxTargets];
    char szPicPath[728];

    QueryAlamrResult();

    bool isFaceComparison() const { return nKind == FaceCompareKind; }
    // Empty marks an unused record of a page.
    QString timeText() const;
    QString deviceText() const;
    QString capturePath() const;
    // 0 to MaxTargets whatever the server wrote.
    int targetCount() const;
    // The names of the valid targets joined by ","; a target without a name
    // takes the one knownName gives for its id, and one still without is
    // left out (no bare commas).
    QString targetNames(const std::function<QString(const QString &targetId)> &knownName = {}) const;
    void setDeviceText(const QString &text);
};

static_assert(sizeof(QueryAlamrResult) == 6512, "QueryAlamrResult is a 6,512-byte record");
static_assert(offsetof(QueryAlamrResult, nChannel) == 64, "QueryAlamrResult layout");
static_assert(offsetof(QueryAlamrResult, nKind) == 68, "QueryAlamrResult layout");
static_assert(offsetof(QueryAlamrResult, szTime) == 80, "QueryAlamrResult layout");
static_assert(offsetof(QueryAlamrResult, nTargetNum) == 380, "QueryAlamrResult layout");
static_assert(offsetof(QueryAlamrResult, targets) == 384, "QueryAlamrResult layout");
static_assert(offsetof(QueryAlamrResult, szPicPath) == 5784, "QueryAlamrResult layout");

Q_DECLARE_METATYPE(QueryAlamrResult)
