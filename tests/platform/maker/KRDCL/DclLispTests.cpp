// LISP's dialog functions over an interface object that hands them to the
// dialog library as the program's does: a program that fills a dialog,
// runs it and reads what it holds, actions with their variables, and the
// errors of calls without a dialog.
#include "DclTestSupport.h"

#include "../../kernel/interfaces/KrAPIStub.h"

#include <krdcl/KrDCL.h>
#include <krlisp/KrLISPImpl.h>

#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>

#include <gtest/gtest.h>

#include <QCheckBox>

#include <memory>

namespace
{
// The interface object's dialog operations as the program's: the library's
// answers, and the LISP engine told of new dialogs, runs and a term.
class DialogAPI : public NullAPI
{
public:
  CKrLISP* lisp = nullptr;
  int dcl_load_dialogW(const wchar_t* fileName, int* id) override { return dlg_load_dialog(fileName, id); }
  int dcl_unload_dialog(int id) override { return dlg_unload_dialog(id); }
  int dcl_new_dialogW(const wchar_t* name, int id, zpt_dlg_callback callback, zpt_hdlg* dialog) override
  {
    return told(dlg_new_dialogW(name, id, reinterpret_cast<void*>(callback), dialog), dialog);
  }
  int dcl_new_positioned_dialogW(const wchar_t* name, int id, zpt_dlg_callback callback, int x, int y,
                                 zpt_hdlg* dialog) override
  {
    return told(dlg_new_positioned_dialogW(name, id, reinterpret_cast<void*>(callback), x, y, dialog), dialog);
  }
  int dcl_start_dialog(zpt_hdlg dialog, int* status) override
  {
    const int result = dlg_start_dialog(dialog, status);
    lisp->DialogStarted();
    return result;
  }
  int dcl_done_dialog(zpt_hdlg dialog, int status) override { return dlg_done_dialog(dialog, status); }
  int dcl_done_positioned_dialog(zpt_hdlg dialog, int status, int* x, int* y) override
  {
    return dlg_done_positioned_dialog(dialog, status, x, y);
  }
  int dcl_term_dialog() override
  {
    const int result = dlg_term_dialog();
    lisp->DialogsEnded();
    return result;
  }
  int dcl_action_tileW(zpt_hdlg dialog, const wchar_t* key, zpt_dlg_callback callback) override
  {
    return dlg_action_tileW(dialog, key, reinterpret_cast<void*>(callback));
  }
  int dcl_set_tileW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* value) override
  {
    return dlg_set_tile(dialog, key, value);
  }
  int dcl_get_tileW(zpt_hdlg dialog, const wchar_t* key, wchar_t* buffer, int size) override
  {
    return dlg_get_tile(dialog, key, buffer, size);
  }
  int dcl_get_attrW(zpt_hdlg dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* buffer, int size) override
  {
    return dlg_get_attr(dialog, key, attribute, buffer, size);
  }
  int dcl_get_attr_stringW(zpt_htile tile, const wchar_t* attribute, wchar_t* buffer, int size) override
  {
    return dlg_get_attr_string(tile, attribute, buffer, size);
  }
  int dcl_get_tile_keyW(zpt_htile tile, wchar_t* buffer, int size) override
  {
    return dlg_get_tile_key(tile, buffer, size);
  }
  int dcl_mode_tileW(zpt_hdlg dialog, const wchar_t* key, int mode) override { return dlg_mode_tile(dialog, key, mode); }
  int dcl_client_data_tileW(zpt_hdlg dialog, const wchar_t* key, void* data) override
  {
    return dlg_client_data_tileW(dialog, key, data);
  }
  int dcl_start_listW(zpt_hdlg dialog, const wchar_t* key, int operation, int index) override
  {
    return dlg_start_list(dialog, key, operation, index);
  }
  int dcl_add_listW(const wchar_t* text) override { return dlg_add_list(text); }
  int dcl_end_list() override { return dlg_end_list(); }
  int dcl_dimensions_tileW(zpt_hdlg dialog, const wchar_t* key, int* width, int* height) override
  {
    return dlg_dimensions_tile(dialog, key, width, height);
  }
  int dcl_start_imageW(zpt_hdlg dialog, const wchar_t* key) override { return dlg_start_image(dialog, key); }
  int dcl_vector_image(int x1, int y1, int x2, int y2, int color) override
  {
    return dlg_vector_image(x1, y1, x2, y2, color);
  }
  int dcl_fill_image(int x, int y, int width, int height, int color) override
  {
    return dlg_fill_image(x, y, width, height, color);
  }
  int dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* name) override
  {
    return dlg_slide_image(x, y, width, height, name);
  }
  int dcl_end_image() override { return dlg_end_image(); }

private:
  int told(int result, zpt_hdlg* dialog)
  {
    if (result == kKrResultNormal)
      lisp->DialogCreated(*dialog);
    return result;
  }
};

class Host : public CKrLISPKernel
{
public:
  void RunStartup() override {}
  void Write(const CKrString& text) override { output += text.toQString(); }
  CKrAPI* GetKrAPI() override { return &api; }
  CKrString FindFile(const CKrString& name) override
  {
    const QString path = folder + QLatin1Char('/') + name.toQString();
    return QFile::exists(path) ? CKrString(path) : CKrString();
  }
  DialogAPI api;
  QString output;
  QString folder;
};

const char kFile[] =
    "pick : dialog { label = \"Pick\";\n"
    "  : edit_box { key = \"name\"; label = \"Name\"; }\n"
    "  : list_box { key = \"items\"; }\n"
    "  : toggle { key = \"keep\"; label = \"Keep\"; action = \"(setq seen (list $key $value $reason))\"; }\n"
    "  : image { key = \"pic\"; width = 8; height = 2; }\n"
    "  ok_cancel;\n}\n";

class DclLisp : public ::testing::Test
{
protected:
  void SetUp() override
  {
    EnsureDialogApplication();
    m_host.folder = m_dir.path();
    WriteFile(m_dir, QStringLiteral("pick.dcl"), kFile);
    m_lisp.reset(CreateKrLISP());
    m_host.api.lisp = m_lisp.get();
    m_lisp->Initialize(&m_host);
  }
  void TearDown() override
  {
    dlg_term_dialog();
    DeleteKrLISP(m_lisp.release());
  }
  std::string shown(const std::string& text)
  {
    m_host.output.clear();
    OdResBufPtr result;
    m_lisp->Evaluate(CKrString(QString::fromStdString(text)), result, false);
    return m_host.output.toStdString();
  }
  QWidget* window(const char* name)
  {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QLatin1String(name))
        return widget;
    return nullptr;
  }

  QTemporaryDir m_dir;
  Host m_host;
  std::unique_ptr<CKrLISP> m_lisp;
};

TEST_F(DclLisp, AProgramFillsRunsAndReadsItsDialog)
{
  const std::string program =
      "(progn (setq id (load_dialog \"pick\"))"
      " (new_dialog \"pick\" id)"
      " (start_list \"items\") (mapcar 'add_list '(\"red\" \"green\" \"blue\")) (end_list)"
      " (set_tile \"items\" \"1\") (set_tile \"name\" \"Ann\")"
      " (action_tile \"accept\" \"(setq got (list (get_tile \\\"name\\\") (get_tile \\\"items\\\") $key $reason))"
      " (done_dialog 4)\")"
      " (setq status (start_dialog)) (unload_dialog id) (list status got))";
  EXPECT_EQ("(4 (\"Ann\" \"1\" \"accept\" 1))", shown(program));
}

TEST_F(DclLisp, TileActionsSeeTheirVariables)
{
  shown("(setq id (load_dialog \"pick\")) (new_dialog \"pick\" id)"
        " (client_data_tile \"name\" \"kept\")"
        " (action_tile \"name\" \"(setq typed (list $value $data $reason))\")");
  QWidget* dialog = window("dcl_pick");
  ASSERT_NE(nullptr, dialog);
  dialog->findChild<QCheckBox*>(QStringLiteral("keep"))->click();
  EXPECT_EQ("(\"keep\" \"1\" 1)", shown("seen"));
  dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Bo"));
  emit dialog->findChild<QLineEdit*>(QStringLiteral("name"))->editingFinished();
  EXPECT_EQ("(\"Bo\" \"kept\" 2)", shown("typed"));
  EXPECT_EQ("\"Keep\"", shown("(get_attr \"keep\" \"label\")"));
  EXPECT_EQ("nil", shown("(get_attr \"keep\" \"colour\")"));
  EXPECT_EQ("1", shown("(start_dialog)")) << "OK without an action of its own ends with 1";
}

TEST_F(DclLisp, ImagesAndDimensions)
{
  shown("(setq id (load_dialog \"pick\")) (new_dialog \"pick\" id)");
  const std::string width = shown("(dimx_tile \"pic\")");
  EXPECT_GT(std::stoi(width), 8);
  EXPECT_EQ("1", shown("(progn (start_image \"pic\") (fill_image 0 0 (dimx_tile \"pic\") (dimy_tile \"pic\") 5)"
                       " (vector_image 0 0 3 3 1))"));
  EXPECT_EQ("nil", shown("(end_image)"));
  EXPECT_EQ("nil", shown("(dimx_tile \"nothing\")"));
}

TEST_F(DclLisp, NestedDialogsAndTheCurrentOne)
{
  const std::string program =
      "(progn (setq id (load_dialog \"pick\")) (new_dialog \"pick\" id)"
      " (set_tile \"name\" \"outer\")"
      " (action_tile \"accept\" \"(new_dialog \\\"pick\\\" id) (set_tile \\\"name\\\" \\\"inner\\\")"
      " (setq inner (list (get_tile \\\"name\\\") (start_dialog))) (setq outer (get_tile \\\"name\\\"))"
      " (done_dialog 6)\")"
      " (list (start_dialog) inner outer))";
  EXPECT_EQ("(6 (\"inner\" 1) \"outer\")", shown(program));
}

TEST_F(DclLisp, CallsWithoutADialogOrAFile)
{
  const struct
  {
    const char* expression;
    const char* printed;
  } cases[] = {
      {"(load_dialog \"absent\")", "-1"},
      {"(new_dialog \"pick\" 999)", "nil"},
      {"(set_tile \"name\" \"x\")", "\n; error: SET_TILE: no dialog is current"},
      {"(start_dialog)", "\n; error: START_DIALOG: no dialog is current"},
      {"(term_dialog)", "nil"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.printed, shown(c.expression)) << c.expression;
  shown("(setq id (load_dialog \"pick\")) (new_dialog \"pick\" id) (new_dialog \"pick\" id) (term_dialog)");
  EXPECT_EQ("\n; error: GET_TILE: no dialog is current", shown("(get_tile \"name\")")) << "term ends every dialog";
}
} // namespace
