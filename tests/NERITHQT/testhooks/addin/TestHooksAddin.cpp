// The add-in's run: its own test context, two equal pictures compared by the
// utilities and from LISP, and a message holding format marks.
#include "TestHooksAddin.h"

#include <kernel/KrAPI.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrTestUtils.h>

#include <QImage>

#include <sstream>
#include <vector>

namespace
{
// Run puts a context from its own stack frame on top of the utilities' stack, compares pictures by
// direct calls and through LISP, and sends a bad command and a good report. Each failed check adds
// a line to one Report without ending the run, so the later steps and the removal of the context
// still take place. The collected text is the return value, and an empty string means that all
// went well.
class AddinContext : public IKrTestContext
{
public:
  CKrDocument* GetKrDocument() const override { return document; }
  void ReportStatus(bool success, const CKrString& message, const CKrString&, unsigned long) override
  {
    reports.push_back((success ? "passed " : "failed ") + message.toQString().toStdString());
  }
  const CKrString& GetSourceFolder() const override { return folder; }
  const CKrString& GetDestinationFolder() const override { return folder; }

  CKrDocument* document = nullptr;
  CKrString folder;
  std::vector<std::string> reports;
};

struct Report
{
  // Collects the faults as text, because the add-in hands its result to the caller as a string and
  // makes no test assertions itself.
  std::ostringstream out;
  void expect(bool ok, const std::string& what)
  {
    if (!ok)
      out << what << "\n";
  }
};

// The value of the LISP symbol r after evaluating (setq r expression): its type.
short evaluate(CKrAPI& api, const std::wstring& expression)
{
  zpt_resbufW* result = nullptr;
  api.zpt_invoke_lispW((L"(setq r " + expression + L")").c_str(), &result);
  api.zpt_relrbW(result);
  zpt_resbufW* value = nullptr;
  // Stays 0 when r cannot be read, which matches no type the callers ask for.
  short type = 0;
  if (api.zpt_getsymW(L"r", &value) == kKrResultNormal && value)
    type = value->type;
  api.zpt_relrbW(value);
  return type;
}

QImage picture()
{
  QImage image(24, 16, QImage::Format_RGB32);
  image.fill(0xFFFFFFFF);
  // The blue line covers x from 2 to 19 in row 7, so the pixel (5, 7) checked later lies on it.
  for (int x = 2; x < 20; ++x)
    image.setPixel(x, 7, 0xFF0000FF);
  return image;
}

void comparePictures(CKrTestUtils& utils, CKrAPI& api, const std::string& folder, Report& r)
{
  const QImage first = picture();
  const QImage second = picture();
  QImage difference;
  // Both counts start at -1, so the zeros expected below must have been written by CompareImages.
  int errors = -1;
  int warnings = -1;
  utils.CompareImages(first, second, difference, 0, errors, warnings);
  r.expect(errors == 0 && warnings == 0, "equal pictures counted differences");
  // The pixel is blue in both pictures. White here shows that equal pixels are blanked and not
  // copied.
  r.expect(difference.size() == first.size() && difference.pixel(5, 7) == 0xFFFFFFFF,
           "the difference picture of equal pictures is not white");
  const QString a = QString::fromStdString(folder + "/a.png");
  const QString b = QString::fromStdString(folder + "/b.png");
  r.expect(first.save(a) && second.save(b), "the pictures could not be kept");
  const std::wstring call = L"(kratf_comparepictures \"" + a.toStdWString() + L"\" \"" + b.toStdWString() + L"\" \"\" 0)";
  // 5021 is the type of T. Equal pictures have no errors, so even the limit 0 must pass.
  r.expect(evaluate(api, call) == 5021, "kratf_comparepictures with the limit 0 did not answer T");
}

void printFormatMarks(CKrAPI& api, CKrDocument* document, Report& r)
{
  const QString before = document->GetCommandWindowHistory().toQString();
  // The bad command word is refused before the status counts, so no report may reach the context;
  // Run later expects a single one.
  evaluate(api, L"(kratf_reportteststatus \"%s%s%s\" \"success\" \"x\")");
  const QString printed = document->GetCommandWindowHistory().toQString().mid(before.size());
  r.expect(printed.contains(QStringLiteral("*Error*: No such type of command: %s%s%s")),
           "the message was not printed as it stands: " + printed.toStdString());
}

class TestHooksAddinModule : public CTestHooksAddin
{
public:
  void initApp() override {}
  void uninitApp() override {}
  std::string Run(CKrAPI& api, CKrDocument* document, const std::string& folder) override
  {
    Report r;
    CKrTestUtils* utils = GetKrTestUtils();
    // The one early return, taken while no context is installed yet, so there is nothing to
    // remove.
    if (!utils)
      return "no test utilities";
    AddinContext context;
    context.document = document;
    context.folder = CKrString(QString::fromStdString(folder));
    utils->InstallTestContext(&context);
    r.expect(utils->Context() == &context, "the installed context is not current");
    comparePictures(*utils, api, folder, r);
    printFormatMarks(api, document, r);
    evaluate(api, L"(kratf_reportteststatus \"report\" \"Success\" \"100% %d done\")");
    r.expect(context.reports == std::vector<std::string>{"passed 100% %d done"}, "the report did not arrive whole");
    // The utilities keep the address of this local object, so it must leave their stack before Run
    // returns.
    utils->RemoveTestContext(&context);
    // Null is right only when the caller had no context of its own installed before Run.
    r.expect(utils->Context() == nullptr, "the context was not removed");
    return r.out.str();
  }
};
}  // namespace

// Makes TestHooksAddinModule the object that loading this module yields; the loader's side casts
// it to CTestHooksAddin to reach Run.
ODRX_DEFINE_DYNAMIC_MODULE(TestHooksAddinModule)
