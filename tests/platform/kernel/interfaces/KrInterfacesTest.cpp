#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrApplications.h>
#include <kernel/KrAuditInfo.h>
#include <kernel/KrCIP.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIO.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrNetworkAccessManager.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>
#include <kernel/KrUserIO.h>

#include <gtest/gtest.h>

TEST(KrInterfaces, Compile) {}
