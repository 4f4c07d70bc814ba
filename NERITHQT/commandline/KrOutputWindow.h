// The output pane of a command window: shows the document's output content,
// lets the user select and copy, and passes typing on to the input line.
#pragma once

#include <QPlainTextEdit>

class CKrCommandLine;

class CKrOutputWindow : public QPlainTextEdit
{
public:
  explicit CKrOutputWindow(QWidget* parent = nullptr);

  // Whole lines of the pane's font that fit in its height.
  int GetLinesCount() const;
  // Lines wrap at the widget width; the width given is not used.
  void SetLineWidth(int width);
  void SetCommandLine(CKrCommandLine* line) { m_pCommandLine = line; }
  CKrCommandLine* GetCommandLine() const { return m_pCommandLine; }

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  CKrCommandLine* m_pCommandLine = nullptr;
};
