// The built-in defaults of the application-level variables, by value type
// and value; every variable gets one before any profile is loaded.
#include "KrHostAppServicesImpl.h"

// Stores literal start values into the members of the host services, one loop for each pairing of
// value type and value, with the one point member set alone at the end. The stores go through
// pointers, so no setter runs: no validity test, no OdError_InvalidSysvarValue. LoadVariables
// calls SetVariablesDefault when it is given no settings; with settings, its fallbacks come from
// KrSysVarTraits, so a default changed in these lists does not change those. No loop reads what
// another wrote, so order matters only for a member listed twice, which keeps the later value. A
// variable in no list keeps what it held before the call.
void CKrHostAppServicesImpl::SetVariablesDefault()
{
  // The pointer type guards the grouping: the braced list takes addresses of one type only, and an
  // int member's address does not convert to short*. A variable put under the wrong type therefore
  // fails to compile instead of being written with the wrong width.
  for (short* variable : {&m_VSFACEOPACITY})
    *variable = -60;
  for (short* variable : {&m_VSFACEHIGHLIGHT})
    *variable = -30;
  for (short* variable : {&m_VSEDGEOVERHANG})
    *variable = -6;
  for (short* variable : {&m_ANNOAUTOSCALE})
    *variable = -4;
  for (short* variable : {&m_VSEDGEJITTER})
    *variable = -2;
  // A negative number is an ordinary value to the profile reader too: readWhole keeps the sign and
  // checks only the range of the type, so -1 passes that step for a short and goes on to the
  // variable's own test.
  for (short* variable : {&m_ACTDB})
    *variable = -1;
  // Many of these look like switches but are shorts, and the profile reader treats them as
  // numbers. The text "0" or a stored flag reads, while the text "off" is refused and reported;
  // only the bool overload of read() knows such words.
  for (short* variable : {&m_ARLINEDISP, &m_AUDITCTL, &m_BLOCKEDITLOCK, &m_BVMODE, &m_CHAMMODE, &m_CENTERMT, &m_CMDDIA, &m_COMPASS,
               &m_CCONSTRAINTFORM, &m_COPYMODE, &m_DTTOOLAREA, &m_DTTOOLAREASTYLE, &m_DYNPICOORDS, &m_DYNPIFORMAT,
               &m_EDGEMODE, &m_FACETRATIO, &m_FULLPLOTPATH, &m_ZPCMULTISEL, &m_GFANG, &m_GFSHIFT, &m_GTDEFAULT,
               &m_GTLOCATION, &m_HIDEPRECISION, &m_HIGHLIGHTCOLOR, &m_HPANNOTATIVE, &m_HPORIGINMODE, &m_HPSEPARATE,
               &m_INSUNITSDEFSOURCE, &m_INSUNITSDEFTARGET, &m_LOCKUI, &m_MENUECHO, &m_NOMUTT, &m_OFFSETGAPTYPE, &m_OLEHIDE,
               &m_PALETTEOPAQUE, &m_PAPERUPDATE, &m_PEDITACCEPT, &m_PLOTOFFSET, &m_POLARMODE, &m_PROXYWEBSEARCH,
               &m_RASTERTHRESHOLD, &m_RE_INIT, &m_SHOWLAYERUSAGE, &m_SNAPTYPE, &m_SUNSTATUS, &m_TABMODE, &m_TABDEVICEMODE,
               &m_TBCUSTOMIZE, &m_TEXTEVAL, &m_TOOLTIPMERGE, &m_TRACKPATH, &m_TRAYTIMEOUT, &m_VSFACECOLORMODE,
               &m_VSHALOGAP, &m_VSHIDEPRECISION, &m_VSINTERSECTIONEDGES, &m_VSISOONTOP, &m_VSMATERIALMODE, &m_VSSHADOWS,
               &m_VSSILHEDGES, &m_WMFFOREGND, &m_WMFBKGND, &m_XREFCTL, &m_XREFTYPE, &m_ZOOMWHEEL, &m_INITGETFLAG,
               &m_UOSNAP, &m_APILANGUAGE, &m_APILEVEL, &m_VSTALANGUAGE, &m_OBJECTISOLATIONMODE, &m_ATTIPE, &m_BLOCKEDITOR,
               &m_CLEANSCREENSTATE, &m_CONSTRAINTRELAX, &m_PARAMETERSSTATUS, &m_DIMANNO, &m_ERSTATE, &m_FULLOPEN,
               &m_LIGHTLISTSTATE, &m_OPMSTATE, &m_SCREENBOXES, &m_VPMAXIMIZEDSTATE, &m_ADCSTATE, &m_APSTATE,
               &m_ASSISTSTATE, &m_CLISTATE, &m_DASHBOARDSTATE, &m_DRSTATE, &m_MATSTATE, &m_MSMSTATE, &m_QCSTATE,
               &m_RENDERPREFSSTATE, &m_SSMSTATE, &m_SUNPROPERTIESSTATE, &m_TPSTATE, &m_VSSTATE, &m_ACTRECORDERSTATE,
               &m_VSTAVISIBLE, &m_VSTASTATE, &m_RIBBONSTATE})
    *variable = 0;
  // MEASUREINIT is read by chooseStartUnits, where any nonzero value means metric. On a first
  // start without a profile value that method replaces this 1 by the locale's choice, 1 for metric
  // or 0 for US units, unless the locale is C.
  for (short* variable : {&m_BDEPENDENCYHIGHLIGHT, &m_BTMARKDISPLAY, &m_CALCINPUT, &m_CONSTRAINTSOLVEMODE, &m_DYNCONSTRAINTMODE,
               &m_PARAMETERCOPYMODE, &m_CURSORMODE, &m_DEFAULTLIGHTING, &m_DEFAULTLIGHTINGTYPE, &m_DBLCLKEDIT,
               &m_DYNASNAPPOLARMODE, &m_DYNDIVIS, &m_DYNPIVIS, &m_DYNPROMPT, &m_DYNTOOLTIPS, &m_EXPLMODE,
               &m_FILETABPREVIEW, &m_FILETABSTATE, &m_GFCLRSTATE, &m_GFNAME, &m_GTAUTO, &m_HIGHLIGHT, &m_IMPLIEDFACE,
               &m_LISPINIT, &m_LWUNITS, &m_MBUTTONPAN, &m_MEASUREINIT, &m_MENUCTL, &m_PUBLISHALLSHEETS, &m_RECOVERYMODE,
               &m_REMEMBERFOLDERS, &m_REPORTERROR, &m_SELECTIONANNODISPLAY, &m_SELECTIONAREA, &m_SIGWARN, &m_SPACESWITCH,
               &m_STARTUP, &m_SSLOCATE, &m_SSMAUTOOPEN, &m_STANDARDSVIOLATION, &m_TABLEINDICATOR, &m_TASKBAR,
               &m_TEMPOVERRIDES, &m_TOOLTIPS, &m_TRAYICONS, &m_TRAYNOTIFY, &m_TRIMMODE, &m_TSPACETYPE, &m_UCSDETECT,
               &m_UCSORTHO, &m_VSBACKGROUNDS, &m_VSEDGES, &m_VSEDGESMOOTH, &m_VSFACESTYLE, &m_VSINTERSECTIONLTYPE,
               &m_VSLIGHTINGQUALITY, &m_VSOBSCUREDEDGES, &m_VSOBSCUREDLTYPE, &m_WHIPARC, &m_WHIPTHREAD, &m_ATTMULTI,
               &m_POPUPS})
    *variable = 1;
  for (short* variable : {&m_BACKGROUNDPLOT, &m_CONSTRAINTNAMEFORMAT, &m_DTEXTED, &m_TEXTED, &m_MTEXTFIXED, &m_PLOTROTMODE,
               &m_PREVIEWEFFECT, &m_PROJMODE, &m_PSQUALITY, &m_RENDERENGINE, &m_SSMSHEETSTATUS, &m_TABLETOOLBAR,
               &m_XLOADCTL, &m_XREFNOTIFY, &m_GROUPDISPLAYMODE})
    *variable = 2;
  for (short* variable : {&m_CONSTRAINTBARDISPLAY, &m_DIMCONSTRAINTICON, &m_CROSSINGAREACOLOR, &m_DEMANDLOAD, &m_DIMFIT, &m_DYNMODE,
               &m_OLEQUALITY, &m_SELECTIONPREVIEW, &m_VTENABLE, &m_SCREENMODE})
    *variable = 3;
  for (short* variable : {&m_POLYSIDES, &m_PFACEVMAX})
    *variable = 4;
  for (short* variable : {&m_ABORTINTERVALMIN, &m_CURSORSIZE, &m_CMDINPUTHISTORYMAX, &m_VSSILHWIDTH, &m_WINDOWAREACOLOR})
    *variable = 5;
  for (short* variable : {&m_PREVIEWFILTER, &m_VTFPS})
    *variable = 7;
  for (short* variable : {&m_BGRIPOBJSIZE})
    *variable = 8;
  for (short* variable : {&m_APERTURE, &m_DRAGP1, &m_DYNASNAPSIZE})
    *variable = 10;
  for (short* variable : {&m_SHORTCUTMENU})
    *variable = 11;
  for (short* variable : {&m_BPARAMETERSIZE})
    *variable = 12;
  for (short* variable : {&m_INPUTHISTORYMODE})
    *variable = 15;
  for (short* variable : {&m_AFLAGS, &m_DXFPREC})
    *variable = 16;
  for (short* variable : {&m_3DMOPTIONS})
    *variable = 19;
  for (short* variable : {&m_INTELLIGENTUPDATE})
    *variable = 20;
  for (short* variable : {&m_DRAGP2, &m_SELECTIONAREAOPACITY})
    *variable = 25;
  for (short* variable : {&m_DYNDIGRIP})
    *variable = 31;
  for (short* variable : {&m_ABORTINTERVALMAX, &m_ISAVEPERCENT, &m_LAYLOCKFADECTL})
    *variable = 50;
  for (short* variable : {&m_3DMSENSITIVITY, &m_3DMVELOCITY, &m_SSMPOLLTIME, &m_ZOOMFACTOR})
    *variable = 60;
  for (short* variable : {&m_DYNASNAP})
    *variable = 63;
  for (short* variable : {&m_ACISOUTVER})
    *variable = 70;
  for (short* variable : {&m_UCSAXISANG})
    *variable = 90;
  for (short* variable : {&m_SELECTSIMILARMODE})
    *variable = 130;
  for (short* variable : {&m_RCLICKCONTEXTMENUTIME})
    *variable = 250;
  for (short* variable : {&m_RASTERDPI})
    *variable = 300;
  for (short* variable : {&m_VTDURATION})
    *variable = 750;
  for (short* variable : {&m_MAXSORT})
    *variable = 1000;
  // The largest default among the shorts, still well below their limit of 32767. A larger number
  // belongs to an int member: the profile reader refuses 40000 for a short, because cutting it to
  // 16 bits would give -25536.
  for (short* variable : {&m_CONSTRAINTBARMODE})
    *variable = 4095;
  // For DEBUGMODE, zero leaves bit 0x80000 clear, the bit that newUndoController's description
  // ties to keeping undo data in a file.
  for (int* variable : {&m_LANGUAGE, &m_OPENFILTERINDEX, &m_OSNAPNODELEGACY, &m_OSNAPOVERRIDE, &m_OSNAPHATCH, &m_OSNAPZ,
             &m_PICKDRAG, &m_PLQUIET, &m_PSTYLEPOLICY, &m_SAVEFILTERINDEX, &m_DEBUGMODE, &m_DEBUGMODE2,
             &m_DISPLAYOPTIONS, &m_MEMORYSIZE, &m_EXPERT})
    *variable = 0;
  for (int* variable : {&m_DEVOPTIONS, &m_PICKAUTO, &m_PLOTTRANSPARENCYOVERRIDE, &m_TRANSPARENCYDISPLAY})
    *variable = 1;
  for (int* variable : {&m_LAYERFILTERALERT, &m_LAYOUTREGENCTL, &m_OSNAPCOORD})
    *variable = 2;
  for (int* variable : {&m_OSOPTIONS, &m_SELECTBOX})
    *variable = 3;
  for (int* variable : {&m_SAVETIME})
    *variable = 10;
  for (int* variable : {&m_PREVIEWCREATIONTRANSPARENCY})
    *variable = 60;
  for (int* variable : {&m_HPOBJWARNING})
    *variable = 10000;
  // This value needs the int: 355510 less five times 65536 is 27830, which is what a short would
  // keep of it.
  for (int* variable : {&m_COPTIONSCOLOR})
    *variable = 355510;
  for (int* variable : {&m_TREEMAX})
    *variable = 10000000;
  for (int* variable : {&m_CDEFAULTCOLOR})
    *variable = 16291880;
  // True bools. From a profile they accept true, on, false and off in any letter case, besides 1
  // and 0; a number such as 2 is refused.
  for (bool* variable : {&m_RTDISPLAY, &m_SDI, &m_SPLPERIODIC, &m_TOUCHSCREENMODE, &m_PAGESETUPMANAGER})
    *variable = false;
  for (bool* variable : {&m_ACADLSPASDOC, &m_APBOX, &m_AUTONEW, &m_IMAGEHLT, &m_ISAVEBAK, &m_MSTOPONERR, &m_PROXYNOTICE,
              &m_RASTERPREVIEW, &m_SHOWHYPERLINKCURSOR, &m_SOLIDCHECK, &m_UNDOZOOMPANGROUPING})
    *variable = true;
  for (double* variable : {&m_HPGAPTOL, &m_POLARDIST})
    *variable = 0.0;
  // These literals are exact in binary. For fractions that are not, textOf gives the reader 17
  // significant digits, enough to get the same double back.
  for (double* variable : {&m_PANSCALE, &m_ZINSCALE})
    *variable = 0.5;
  for (double* variable : {&m_GFCLRLUM, &m_TSPACEFAC})
    *variable = 1.0;
  for (double* variable : {&m_ZOUTSCALE})
    *variable = 2.0;
  for (double* variable : {&m_POLARANG})
    *variable = 90.0;
  for (OdString* variable : {&m_AUTONEWNAME})
    *variable = OdString(L"NONAME_");
  // A colour held as text, not as a number, so the digits stay characters. Other colour defaults
  // below use words or an RGB: prefix in the same type, and code that reads them must expect all
  // these forms.
  for (OdString* variable : {&m_BGRIPOBJCOLOR})
    *variable = OdString(L"141");
  for (OdString* variable : {&m_BPARAMETERCOLOR, &m_VSEDGECOLOR, &m_VSINTERSECTIONCOLOR})
    *variable = OdString(L"7");
  for (OdString* variable : {&m_BPARAMETERFONT})
    *variable = OdString(L"simplex.shx");
  for (OdString* variable : {&m_DEFPLSTYLE})
    *variable = OdString(L"ByLayer");
  for (OdString* variable : {&m_DEFLPLSTYLE})
    *variable = OdString(L"Normal");
  // The same name that ChooseZPCTEMPLATE falls back to for imperial units. On a first run or first
  // start that method can replace it through setZPCTEMPLATE, with standardiso.dwt for metric units
  // or with a template the profile names.
  for (OdString* variable : {&m_ZPCTEMPLATE})
    *variable = OdString(L"standard.dwt");
  for (OdString* variable : {&m_INIFILENAME})
    *variable = OdString(L"APPLICATION.INI");
  for (OdString* variable : {&m_MTEXTED})
    *variable = OdString(L"Internal");
  for (OdString* variable : {&m_MTJIGSTRING})
    *variable = OdString(L"abc");
  for (OdString* variable : {&m_VSMONOCOLOR})
    *variable = OdString(L"RGB:255,255,255");
  for (OdString* variable : {&m_VSOBSCUREDCOLOR})
    *variable = OdString(L"BYENTITY");
  // Kept as text so that the trailing zero survives; a double would turn 17.0 into 17 when printed
  // in its shortest form.
  for (OdString* variable : {&m_ACADVER})
    *variable = OdString(L"17.0");
  for (OdString* variable : {&m_CPROFILE})
    *variable = OdString(L"<<Unnamed Profile>>");
  // A single dot is not an empty string, so an isEmpty() test on this variable gives false.
  for (OdString* variable : {&m_ENTERPRISEMENU})
    *variable = OdString(L".");
  for (OdString* variable : {&m_ZPCVERSION})
    *variable = OdString(L"8.00");
  // The word is stored as it stands; no folder is looked up or created here.
  for (OdString* variable : {&m_MYDOCUMENTSPREFIX, &m_ROAMABLEROOTPREFIX, &m_TEMPPREFIX})
    *variable = OdString(L"pathname");
  // The empty string is assigned explicitly, so a later call also clears the names, folders and
  // prompts gathered since the first one.
  for (OdString* variable : {&m_BACTIONCOLOR, &m_BIGFONTALT, &m_DCTCUST, &m_DCTMAIN, &m_DEFPLSTYLETABLE, &m_FONTMAP, &m_GFCLR1,
                  &m_GFCLR2, &m_INETLOCATION, &m_LOGFILEPATH, &m_MODEMACRO, &m_PLOTTER, &m_PSPROLOG, &m_SAVEFILEPATH,
                  &m_SHAPEALT, &m_SHPNAME, &m_XLOADPATH, &m_POLARADDANG, &m_CMDLNTEXT, &m_APIPATH, &m_ACTPATH, &m_ACADPREFIX,
                  &m_LASTPROMPT, &m_LOCALE, &m_PLATFORM, &m_REFEDITNAME, &m_BEDITNAME, &m_SAVEFILE, &m_SAVENAME, &m_SSFOUND,
                  &m_PRODUCT, &m_PROGRAM, &m_BUILDVERSION, &m_WSCURRENT, &m_LASTATTACHFOLDER, &m_LASTOPENFOLDER,
                  &m_LASTINSERTFOLDER, &m_LASTSHAPEFOLDER, &m_LASTSCRIPTFOLDER, &m_LASTLISPFOLDER, &m_LASTAPPLOADFOLDER,
                  &m_TABMENUNAME})
    *variable = OdString();
  m_SCREENSIZE = OdGePoint2d(0.0, 0.0);
}
