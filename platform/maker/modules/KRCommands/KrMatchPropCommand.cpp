/*
 * Gives the properties of one picked object to a selection of others. The source is picked first;
 * then the destination prompt repeats for as long as Settings is chosen, and the first real
 * selection is matched and ends the command. Which properties are taken is held in one static
 * settings object, which the settings dialogue changes and the matching reads.
 */
#include "KrMatchPropCommand.h"

#include "KrPropertyMatch.h"

#include "KrCommandInput.h"
#include "KrDimensionPlacement.h"
#include "KrDimensionPick.h"

#include <kit/OdError.h>

#include <QCoreApplication>

#include <vector>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrMatchPropCommand", text); }

// The settings as "Color Layer ..." for the command line.
QString settingsText(const CKrMatchSettings& s)
{
  QStringList on;
  const std::pair<bool, QString> rows[] = {
      {s.color, tr("Color")},         {s.layer, tr("Layer")},           {s.linetype, tr("Ltype")},
      {s.linetypeScale, tr("Ltscale")}, {s.lineWeight, tr("Lineweight")}, {s.thickness, tr("Thickness")},
      {s.text, tr("Text")},           {s.dimension, tr("Dim")}};
  for (const auto& row : rows)
    if (row.first)
      on << row.second;
  return on.join(QLatin1Char(' '));
}

// Static, so a property turned off stays off for later runs of the command, in whichever drawing
// they are made.
CKrMatchSettings s_settings;

// Settings: each keyword turns its property on or off until eXit.
void askSettings(CKrCommandInput& input)
{
  const CKrKeywords keywords(tr("Color LAyer LType LTScale LWeight THickness Text Dim eXit"),
                             QStringLiteral("Color LAyer LType LTScale LWeight THickness Text Dim eXit"));
  // Must stand in the order of the keywords above, since the keyword's index picks the flag:
  // LTScale is index 3 and flips linetypeScale. A new property needs its place in both lists,
  // before eXit, and the two limits of 8 below raised.
  bool* flags[] = {&s_settings.color,      &s_settings.layer,     &s_settings.linetype,
                   &s_settings.linetypeScale, &s_settings.lineWeight, &s_settings.thickness,
                   &s_settings.text,       &s_settings.dimension};
  for (;;)
  {
    KrWriteLine(input, tr("Current active settings: %1").arg(settingsText(s_settings)));
    // Index 8 is eXit and also the default, so Enter leaves the loop just as typing it does.
    const CKrAnswer answer = input.keyword(tr("Enter a property to turn on or off"), keywords, 8);
    if (answer.kind != CKrAnswer::kKeyword || answer.keyword >= 8)
      return;
    *flags[answer.keyword] = !*flags[answer.keyword];
  }
}
} // namespace

OdString CKrMatchPropCommand::globalName() const { return L"MATCHPROP"; }

void CKrMatchPropCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbObjectId sourceId;
  OdGePoint3d at;
  if (!KrPickObject(context, tr("Select source object"), CKrKeywords(), sourceId, at).isValue())
    return;
  KrWriteLine(input, tr("Current active settings: %1").arg(settingsText(s_settings)));
  const CKrKeywords keywords(tr("Settings"), QStringLiteral("Settings"));
  for (;;)
  {
    std::vector<OdDbObjectId> ids;
    const CKrAnswer answer = KrSelectObjects(context, tr("Select destination object(s)"), keywords, ids);
    if (answer.is(0))
    {
      // The changed settings apply to the selection asked for next; the source stays picked.
      askSettings(input);
      continue;
    }
    if (!answer.isValue())
      return;
    // Opened only after the destinations are chosen, so the source is not held open during the
    // prompts; if it can no longer be opened as an entity, nothing is changed.
    OdDbEntityPtr source = OdDbEntity::cast(sourceId.openObject());
    if (source.isNull())
      return;
    for (const OdDbObjectId& id : ids)
    {
      OdDbEntityPtr destination = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
      // The source may well be within the selection, for instance in a window; it is passed over,
      // as is anything that is no entity.
      if (id != sourceId && !destination.isNull())
        KrMatchProperties(source.get(), destination.get(), s_settings);
    }
    return;
  }
}
