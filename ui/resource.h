// Every resource and control ID of the program, shared by the .rc file, the
// windows and the tests that drive them. Plain #defines: the resource
// compiler reads this file too.
#pragma once

// Pictures
#define IDI_TARGET 101     // bullseye: target window icon, also the exe's icon
#define IDI_SETTINGS 102   // grey spanner: settings window icon
#define IDC_SPIKEDBALL 103 // mouse cursor over the target window
#define IDI_IMAGE1 111
#define IDI_IMAGE2 112
#define IDI_IMAGE3 113
#define IDI_IMAGE4 114
#define IDI_IMAGE5 115
#define IDI_IMAGE6 116
#define IDI_IMAGE7 117
#define IDI_IMAGE8 118

// frmTarget controls. None uses 1 or 2 (IDOK, IDCANCEL).
#define IDC_TARGET_LABEL1 201
#define IDC_LBLTIME 202
#define IDC_LBLNAME 203
#define IDC_LBLNUMBER 204
#define IDC_IMGTARGET 205

// FrmTools controls
#define IDC_TOOLS_LABEL1 301
#define IDC_TXTTIME 302
#define IDC_TOOLS_LABEL2 303
#define IDC_CMDOK 304
#define IDC_CMDCANCEL 305
#define IDC_FRAME1 306
#define IDC_IMAGE1 311
#define IDC_IMAGE2 312
#define IDC_IMAGE3 313
#define IDC_IMAGE4 314
#define IDC_IMAGE5 315
#define IDC_IMAGE6 316
#define IDC_IMAGE7 317
#define IDC_IMAGE8 318

// Window class names, for FindWindow in the tests.
#define TYRMEL_TARGET_CLASS L"TyrmelTargetWindow"
#define TYRMEL_TOOLS_CLASS L"TyrmelToolsWindow"
