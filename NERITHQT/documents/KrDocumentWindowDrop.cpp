// Drag and drop on a document window: files become commands of the window's
// document, geometry dragged out of a drawing goes to "._DROPGEOMETRY".
#include "documents/KrDocumentWindowImpl.h"

#include "commands/KrCommandQuoting.h"
#include <kernel/KrSendCommand.h>

#include <kernel/KrDocument.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrPendingDrops.h>
#include <kernel/KrResources.h>

#include <maker/KrCommandsBase.h>

#include <kit/RxModule.h>

#include <QDropEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QMimeData>
#include <QUrl>

namespace
{
// All switches start off, so without the resources only the fixed list of extensions is accepted.
struct ProductSwitches
{
  bool ownFormat = false;
  QString ownExtension;
  bool dgn = false;
  bool tiff = false;
};

ProductSwitches productSwitches()
{
  ProductSwitches switches;
  if (CKrResources* resources = GetKrResources())
  {
    switches.ownFormat = resources->IsOwnFormatEnabled();
    switches.ownExtension = resources->GetOwnFormatExtension().toQString();
    // The leading dot goes because dragExtension returns extensions without one; ".abc" and "abc"
    // must compare alike.
    if (switches.ownExtension.startsWith(QLatin1Char('.')))
      switches.ownExtension.remove(0, 1);
    switches.dgn = resources->IsDGNSupported();
    switches.tiff = resources->IsTIFFSupported();
  }
  return switches;
}

// The part of the name after its last ".", or the whole name without one.
QString dragExtension(const QString& fileName)
{
  // The result is in lower case, as acceptedExtension needs it: "Plan.DWG" gives "dwg".
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  return (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
}

// Expects the extension in lower case and without a dot. The fixed list holds for every product;
// the own format, DGN and TIFF each depend on their switch.
bool acceptedExtension(const QString& extension, const ProductSwitches& switches)
{
  static const QStringList always = {QStringLiteral("dwg"), QStringLiteral("dxf"),  QStringLiteral("lsp"),
                                     QStringLiteral("scr"), QStringLiteral("mcr"),  QStringLiteral("jpeg"),
                                     QStringLiteral("jpg"), QStringLiteral("png"),  QStringLiteral("bmp"),
                                     QStringLiteral("gif"), QStringLiteral("dws")};
  if (always.contains(extension))
    return true;
  if (switches.ownFormat && !switches.ownExtension.isEmpty() && extension == switches.ownExtension.toLower())
    return true;
  if (switches.dgn && extension == QLatin1String("dgn"))
    return true;
  return switches.tiff && (extension == QLatin1String("tiff") || extension == QLatin1String("tif"));
}

bool isRasterSuffix(const QString& suffix)
{
  static const QStringList raster = {QStringLiteral("jpeg"), QStringLiteral("jpg"), QStringLiteral("png"),
                                     QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("tiff"),
                                     QStringLiteral("tif")};
  return raster.contains(suffix);
}

OdResBufPtr stringValue(const QString& text)
{
  return OdResBuf::newRb(OdResBuf::kRtString, CKrString(text).toOdString());
}

// Builds a chain of values. Both head and last start null: the first call sets head, later calls
// link behind last, so head always leads to the whole chain.
OdResBufPtr appendTo(OdResBufPtr& head, OdResBufPtr& last, const OdResBufPtr& value)
{
  if (last)
    last->setNext(value.get());
  else
    head = value;
  last = value;
  return value;
}

// Tested by bits, with move first: Qt's TargetMoveAction (0x8002) contains the move bit (0x2) and
// so also gives "MOVE". An ignored action gives an empty text, which dropGeometry leaves out.
QString dropActionText(Qt::DropAction action)
{
  if (action & Qt::MoveAction)
    return QStringLiteral("MOVE");
  if (action & Qt::CopyAction)
    return QStringLiteral("COPY");
  if (action & Qt::LinkAction)
    return QStringLiteral("LINK");
  return QString();
}
}

// Refuses everything while there is no document or a command is running in it. Otherwise one
// acceptable file among the dragged ones is enough; folders and URLs that name no local file are
// passed over. Design resource data is the last chance.
bool CKrDocumentWindowImpl::checkForValidDDEvent(QDropEvent* event)
{
  if (!m_pDocument || m_pDocument->IsInsideCommand())
    return false;
  const QMimeData* data = event->mimeData();
  if (!data)
    return false;
  const ProductSwitches switches = productSwitches();
  for (const QUrl& url : data->urls())
  {
    const QFileInfo file(url.toLocalFile());
    if (!file.isFile())
      continue;
    if (acceptedExtension(dragExtension(file.fileName()), switches))
      return true;
  }
  return HasDesignResourceData(data);
}

// The trackers and the cursor point follow the drag as a mouse move at the
// drag's position: a drop lands where the button is let go. The trackers
// are handed the drag's data until it drops.
void CKrDocumentWindowImpl::followDrag(QEvent* event)
{
  CKrInputPointManager* points = m_pDocument ? m_pDocument->GetKrInputPointManager() : nullptr;
  // Drag-move and drop events both derive from QDropEvent, so one cast serves both callers.
  auto* drag = dynamic_cast<QDropEvent*>(event);
  if (!points || !drag)
    return;
  // The trackers draw what is dragged while it is over the view.
  points->SetDragData(event->type() == QEvent::Drop ? nullptr : drag->mimeData(), int(drag->dropAction()));
  const QPointF at = drag->posF();
  // A move event has no causing button, hence NoButton; the buttons held down and the keyboard
  // modifiers are passed on, so the trackers see them as in a real move.
  QMouseEvent move(QEvent::MouseMove, at, QPointF(mapToGlobal(at.toPoint())), Qt::NoButton, drag->mouseButtons(),
                   drag->keyboardModifiers());
  points->UpdateTrackers(&move);
}

// Qt sends the further move and drop events only to a widget that has accepted the enter event.
void CKrDocumentWindowImpl::dragEnterEvent(QDragEnterEvent* event)
{
  if (checkForValidDDEvent(event))
    event->acceptProposedAction();
}

void CKrDocumentWindowImpl::dragMoveEvent(QDragMoveEvent* event)
{
  // Checked anew at each move, because a command may have started in the document since the drag
  // entered.
  if (!checkForValidDDEvent(event))
    return;
  event->acceptProposedAction();
  followDrag(event);
}

void CKrDocumentWindowImpl::dragLeaveEvent(QDragLeaveEvent* event)
{
  // A drag that leaves brings no drop event, so the data handed to the trackers must be withdrawn
  // here.
  if (CKrInputPointManager* points = m_pDocument ? m_pDocument->GetKrInputPointManager() : nullptr)
    points->SetDragData(nullptr, 0);
  event->accept();
}

// Tries the kinds of data from the most special to the plainest: design resources, geometry, then
// a single file. Geometry has to come before files, since its data also carries the URL of a
// temporary drawing that would otherwise be inserted as an ordinary block.
void CKrDocumentWindowImpl::dropEvent(QDropEvent* event)
{
  followDrag(event);
  const QMimeData* data = event->mimeData();
  if (!data)
  {
    event->acceptProposedAction();
    return;
  }
  if (HasDesignResourceData(data))
  {
    OdRxDynamicLinker* linker = odrxDynamicLinker();
    OdRxModulePtr module = linker ? linker->loadModule(L"KrDesignResources", true) : OdRxModulePtr();
    // If the module does not load or is no drop target, the data goes on to the tests below.
    if (auto* target = dynamic_cast<CKrDesignResourcesDropTarget*>(module.get()))
    {
      target->DropDesignResources(data);
      event->acceptProposedAction();
      return;
    }
  }
  if (dropGeometry(event))
    return;
  const QList<QUrl> urls = data->urls();
  // Several files are never dropped at once.
  if (urls.size() != 1)
    return;
  const QFileInfo file(urls.first().toLocalFile());
  const QString suffix = file.suffix().toLower();
  const QString path = file.absoluteFilePath();
  // The suffix picks the command. What is neither an image nor a supported DGN goes to
  // InsertBlock, which sorts out LISP files and scripts itself.
  if (isRasterSuffix(suffix))
    InsertImage(path);
  else if (suffix == QLatin1String("dgn") && productSwitches().dgn)
    InsertDGN(path);
  else
    InsertBlock(path);
  event->acceptProposedAction();
}

// Geometry dragged out of a drawing: the command gets the temporary
// drawing, the drop point, the action and the token of the drag data.
bool CKrDocumentWindowImpl::dropGeometry(QDropEvent* event)
{
  const QMimeData* data = event->mimeData();
  // The text names the command in any letter case, and at least one URL is required because the
  // first one becomes the command's file. Returning false lets dropEvent treat the data as a plain
  // file.
  if (!data->hasText() || data->text().compare(QLatin1String("._DROPGEOMETRY"), Qt::CaseInsensitive) != 0 ||
      data->urls().isEmpty())
    return false;
  // Registers the drag data under a token for as long as this scope lives. It must outlive the
  // KrSendCommand call below, since the token is among the values sent there.
  CKrPendingDrops::Scope pending(data);
  OdResBufPtr head, last;
  appendTo(head, last, stringValue(QStringLiteral("._DROPGEOMETRY ")));
  appendTo(head, last,
           stringValue(KrQuoteCommandLineValue(CKrString(data->urls().first().toLocalFile())).toQString()));
  CKrInputPointManager* points = m_pDocument ? m_pDocument->GetKrInputPointManager() : nullptr;
  // dropEvent has already moved the trackers to the drop position, so the point read here belongs
  // to the drop. Without an input point manager the origin is used.
  appendTo(head, last,
           OdResBuf::newRb(OdResBuf::kRtPoint3d, points ? points->GetRubberLinePoint() : OdGePoint3d::kOrigin));
  const QString action = dropActionText(event->dropAction());
  // The action is optional, so the command gets five values without it and six with it, counting
  // its own name and the closing kRtNone.
  if (!action.isEmpty())
    appendTo(head, last, stringValue(action));
  appendTo(head, last, stringValue(QLatin1Char(' ') + pending.Token().toQString()));
  appendTo(head, last, OdResBuf::newRb(OdResBuf::kRtNone));
  // The drop's own values (the temporary drawing, the action, the token)
  // are no answers of the user: the command line does not show them.
  CKrExpressionParserData options;
  options.m_bHiddenCommandAllowed = true;
  options.m_bSuppressSystemOutput = true;
  options.m_bSuppressCommandOutput = true;
  options.m_bSuppressCommandNames = true;
  KrSendCommand(true, m_pDocument, &options, head);
  return true;
}

// Sends the command name, an optional keyword and the quoted path, closed by kRtNone. For an image
// that makes "_EDITIMAGE", "_Attach", path, end; with an empty second text the path follows the
// name directly.
void CKrDocumentWindowImpl::sendFileCommand(const QString& first, const QString& second, const QString& path)
{
  OdResBufPtr head, last;
  appendTo(head, last, stringValue(first));
  if (!second.isEmpty())
    appendTo(head, last, stringValue(second));
  // Quoting keeps a path with spaces together as one answer.
  appendTo(head, last, stringValue(KrQuoteCommandLineValue(CKrString(path)).toQString()));
  appendTo(head, last, OdResBuf::newRb(OdResBuf::kRtNone));
  KrSendCommand(true, m_pDocument, nullptr, head);
}

// LISP files are loaded by an expression, "mcr" and "scr" files run as scripts, and any other
// suffix is inserted as a block. The suffix is lowered first, so "TOOLS.LSP" is loaded too.
void CKrDocumentWindowImpl::InsertBlock(const QString& path)
{
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("lsp"))
  {
    // The path goes into the expression as a LISP string, whatever it holds.
    const QString expression =
        QStringLiteral("(LOAD ") + KrQuoteLispString(CKrString(path)).toQString() + QStringLiteral(")\n");
    OdResBufPtr head, last;
    // The expression is one complete input line with its own line end, so it does not go through
    // sendFileCommand, which would send the path as a separate value.
    appendTo(head, last, stringValue(expression));
    appendTo(head, last, OdResBuf::newRb(OdResBuf::kRtNone));
    KrSendCommand(true, m_pDocument, nullptr, head);
  }
  else if (suffix == QLatin1String("mcr") || suffix == QLatin1String("scr"))
    sendFileCommand(QStringLiteral("_LOADSCRIPT"), QString(), path);
  else
    sendFileCommand(QStringLiteral("_-INSERTBLOCK"), QString(), path);
}

void CKrDocumentWindowImpl::InsertImage(const QString& path)
{
  // Attaching needs the keyword as the command's first answer, before the path.
  sendFileCommand(QStringLiteral("_EDITIMAGE"), QStringLiteral("_Attach"), path);
}

void CKrDocumentWindowImpl::InsertDGN(const QString& path)
{
  sendFileCommand(QStringLiteral("_-ATTACHDGN"), QString(), path);
}
