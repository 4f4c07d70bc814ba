// Plot settings: how a layout (or a named page setup) is plotted.
#pragma once

#include <kit/DbObject.h>

#include <vector>

class KIT_EXPORT OdDbPlotSettings : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbPlotSettings);

public:
  enum PlotPaperUnits : int { kInches = 0, kMillimeters = 1, kPixels = 2 };
  enum PlotRotation : int { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
  enum PlotType : int { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
  enum StdScaleType : int
  {
    kScaleToFit = 0,
    k1_128in_1ft, k1_64in_1ft, k1_32in_1ft, k1_16in_1ft, k3_32in_1ft, k1_8in_1ft, k3_16in_1ft, k1_4in_1ft,
    k3_8in_1ft, k1_2in_1ft, k3_4in_1ft, k1in_1ft, k3in_1ft, k6in_1ft, k1ft_1ft,
    k1_1 = 16, k1_2, k1_4, k1_8, k1_10, k1_16, k1_20, k1_30, k1_40, k1_50, k1_100,
    k2_1, k4_1, k8_1, k10_1, k100_1, k1000_1 = 32
  };
  enum ShadePlotType : int { kAsDisplayed = 0, kWireframe = 1, kHidden = 2, kRendered = 3, kVisualStyle = 4, kRenderPreset = 5 };
  enum ShadePlotResLevel : int { kDraft = 0, kPreview = 1, kNormal = 2, kPresentation = 3, kMaximum = 4, kCustom = 5 };
  // The bits of group 70.
  enum PlotLayoutFlags
  {
    kPlotViewportBorders = 1, kShowPlotStyles = 2, kPlotCentered = 4, kPlotHidden = 8, kUseStandardScale = 16,
    kPlotPlotStyles = 32, kScaleLineweights = 64, kPrintLineweights = 128, kDrawViewportsFirst = 512,
    kModelType = 1024, kUpdatePaper = 2048, kZoomToPaperOnUpdate = 4096, kInitializing = 8192, kPrevPlotInit = 16384
  };

  ~OdDbPlotSettings() override;

  OdString getPlotSettingsName() const;
  void setPlotSettingsName(const OdString& name);
  OdString getPlotCfgName() const;
  void setPlotCfgName(const OdString& name);
  OdString getCanonicalMediaName() const;
  void setCanonicalMediaName(const OdString& name);
  OdString getPlotViewName() const;
  void setPlotViewName(const OdString& name);
  OdString getCurrentStyleSheet() const;
  void setCurrentStyleSheet(const OdString& name);

  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  void setPlotPaperMargins(double left, double bottom, double right, double top);
  void getPlotPaperSize(double& width, double& height) const;
  void setPlotPaperSize(double width, double height);
  void getPlotOrigin(double& x, double& y) const;
  void setPlotOrigin(double x, double y);
  void getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const;
  void setPlotWindowArea(double xmin, double ymin, double xmax, double ymax);
  // Real-world units per drawing units; a denominator of 0 raises eInvalidInput.
  void getCustomPrintScale(double& numerator, double& denominator) const;
  void setCustomPrintScale(double numerator, double denominator);
  void getPaperImageOrigin(double& x, double& y) const;
  void setPaperImageOrigin(double x, double y);

  PlotPaperUnits plotPaperUnits() const;
  void setPlotPaperUnits(PlotPaperUnits units);
  PlotRotation plotRotation() const;
  void setPlotRotation(PlotRotation rotation);
  PlotType plotType() const;
  void setPlotType(PlotType type);
  // Setting a standard scale type also sets the scale it stands for.
  StdScaleType stdScaleType() const;
  void setStdScaleType(StdScaleType type);
  void getStdScale(double& scale) const;
  // The scale a standard scale type stands for (1 for scale to fit and unknown types).
  static double stdScaleOf(StdScaleType type);
  ShadePlotType shadePlot() const;
  void setShadePlot(ShadePlotType type);
  OdInt16 shadePlotResLevel() const;
  void setShadePlotResLevel(OdInt16 level);
  OdInt16 shadePlotCustomDPI() const;
  void setShadePlotCustomDPI(OdInt16 dpi);
  OdDbObjectId shadePlotId() const;
  void setShadePlotId(const OdDbObjectId& id);

  // Group 70 as a whole, and its bits.
  OdInt16 plotLayoutFlags() const;
  void setPlotLayoutFlags(OdInt16 flags);
  bool modelType() const { return flag(kModelType); }
  void setModelType(bool on) { setFlag(kModelType, on); }
  bool plotViewportBorders() const { return flag(kPlotViewportBorders); }
  void setPlotViewportBorders(bool on) { setFlag(kPlotViewportBorders, on); }
  bool showPlotStyles() const { return flag(kShowPlotStyles); }
  void setShowPlotStyles(bool on) { setFlag(kShowPlotStyles, on); }
  bool plotCentered() const { return flag(kPlotCentered); }
  void setPlotCentered(bool on) { setFlag(kPlotCentered, on); }
  bool plotHidden() const { return flag(kPlotHidden); }
  void setPlotHidden(bool on) { setFlag(kPlotHidden, on); }
  bool useStandardScale() const { return flag(kUseStandardScale); }
  void setUseStandardScale(bool on) { setFlag(kUseStandardScale, on); }
  bool plotPlotStyles() const { return flag(kPlotPlotStyles); }
  void setPlotPlotStyles(bool on) { setFlag(kPlotPlotStyles, on); }
  bool scaleLineweights() const { return flag(kScaleLineweights); }
  void setScaleLineweights(bool on) { setFlag(kScaleLineweights, on); }
  bool printLineweights() const { return flag(kPrintLineweights); }
  void setPrintLineweights(bool on) { setFlag(kPrintLineweights, on); }
  bool drawViewportsFirst() const { return flag(kDrawViewportsFirst); }
  void setDrawViewportsFirst(bool on) { setFlag(kDrawViewportsFirst, on); }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbPlotSettings();

private:
  bool flag(OdInt16 bit) const;
  void setFlag(OdInt16 bit, bool on);
  void reset();
  void writeField(OdDbDxfFiler* pFiler, int code) const;
  bool isDefault(int code) const;

  OdString m_name, m_cfg, m_media, m_view, m_styleSheet;
  double m_margins[4]; // left, bottom, right, top
  double m_paper[2];
  double m_origin[2];
  double m_window[4];
  double m_numerator, m_denominator;
  double m_stdScale;
  double m_imageOrigin[2];
  OdInt16 m_flags, m_units, m_rotation, m_type, m_stdScaleType, m_shadePlot, m_shadeRes, m_shadeDpi;
  OdDbHardPointerId m_shadePlotId;
  // Groups of the subclass that this class does not model, kept as they were read.
  std::vector<OdResBufPtr> m_unknown;
  // The groups in the order they were read: codes, and -(k + 1) for unknown item k.
  std::vector<int> m_order;
};
typedef OdSmartPtr<OdDbPlotSettings> OdDbPlotSettingsPtr;

// Copies the plot values of from into to (device, media, margins, paper
// size, origin, window, scales, rotation, shading, flags); to keeps its name,
// its owner and its model flag. Nothing for null or the same object.
KIT_EXPORT void odDbCopyPlotValues(const OdDbPlotSettings* from, OdDbPlotSettings* to);
