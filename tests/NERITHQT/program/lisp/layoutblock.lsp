;;; A program that (re)defines a block with the name of the model's block:
;;; the definition is refused and the model keeps what it holds.

(defun C:REMODEL (/ made)
  (entmake '((0 . "LINE") (10 0.0 0.0 0.0) (11 10.0 10.0 0.0)))
  (setq made (entmake '((0 . "BLOCK") (2 . "*Model_Space") (10 0.0 0.0 0.0) (70 . 0))))
  (princ (strcat "\nblock=" (if made "made" "nil") " errno=" (itoa (getvar "ERRNO"))))
  (entmake '((0 . "CIRCLE") (10 0.0 0.0 0.0) (40 . 1.0)))
  (princ (strcat "\nendblk=" (if (entmake '((0 . "ENDBLK"))) "made" "nil")))
  (princ (strcat "\nselected=" (itoa (sslength (ssget "X")))))
  (princ)
)
