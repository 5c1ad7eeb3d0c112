#pragma once

#include <QFontMetricsF>
#include <QString>
#include <string_view>

// How the views show a city's name. A file may give a name of megabytes, which no text layout
// should see: a view gets at most kMaxShownName characters of it, and on one line it is drawn
// no wider than MaxNameWidth. The document keeps every name whole. (kMaxShownName is the
// core's, in planner/planner_text.h.)

// The name's first kMaxShownName characters as they are, with an ellipsis when it has more;
// only the bytes that can hold them are decoded. What a view shows of a name is the core's
// planner::ShownName, written out; this is what an editor opens on.
QString ShownName(std::string_view utf8);

// The widest a name is drawn on one line: some thirty characters of the font.
qreal MaxNameWidth(const QFontMetricsF& metrics);

// A shown name cut short with an ellipsis where it is wider than MaxNameWidth.
QString ElidedName(const QString& name, const QFontMetricsF& metrics);
