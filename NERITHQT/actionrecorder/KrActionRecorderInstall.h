// Makes every new document's action recorder.
#pragma once

void KrInstallActionRecorder();
