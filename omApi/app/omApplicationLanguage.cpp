// The application object's language and the zoom of the active view.
#include "omApplication_o.h"

#include "services/omLanguageCode.h"
#include "services/omServiceHost.h"

namespace
{
QString pointText(const QList<double>& corner)
{
  const double z = corner.size() > 2 ? corner.at(2) : 0.0;
  return QStringLiteral("%1,%2,%3")
      .arg(corner.at(0), 0, 'g', 17)
      .arg(corner.at(1), 0, 'g', 17)
      .arg(z, 0, 'g', 17);
}
}

int omApplication_o::GetLanguage(omLanguage_e* language)
{
  if (language == nullptr)
    return 0;
  *language = static_cast<omLanguage_e>(omLanguageCode::current());
  return 1;
}

// Range 0 fits the drawing (the command's option Extents), 1 its bounds
// (All), any other the window between the two corners.
int omApplication_o::Zoom(omZoomRange_e range, const QList<double>& first, const QList<double>& second)
{
  QString text;
  if (range == 0)
    text = QStringLiteral("_ZOOM _Extents ");
  else if (range == 1)
    text = QStringLiteral("_ZOOM _All ");
  else if (first.size() >= 2 && second.size() >= 2)
    text = QStringLiteral("_ZOOM _Window %1 %2 ").arg(pointText(first), pointText(second));
  else
    return 0;
  if (omServiceHost::activeDocument() == nullptr)
    return 0;
  omRunCommandError_e error = static_cast<omRunCommandError_e>(1);
  return RunCommand(text, true, &error) == 1 && error != 1 ? 1 : 0;
}
