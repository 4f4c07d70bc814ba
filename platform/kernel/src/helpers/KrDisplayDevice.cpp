/*
 * CaptureImage reports failure and leaves the passed image untouched.
 */
#include <kernel/KrDisplayDevice.h>

bool CKrDisplayDevice::CaptureImage(QImage&) const { return false; }
