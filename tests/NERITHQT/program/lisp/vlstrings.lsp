;;; LABELS sorts, filters and edits names with the VL- functions and writes
;;; each as a text.

(vl-load-com)

(defun label (text y)
  (entmake (list '(0 . "TEXT") (list 10 0.0 y 0.0) '(40 . 1.0) (cons 1 text)))
)

(defun C:LABELS (/ names y)
  (setq names (vl-sort (list "gamma" "alpha" "beta" "delta") '<))
  (setq names (vl-remove-if '(lambda (s) (vl-string-search "ph" s)) names))
  (setq y 0.0)
  (foreach s names
    (label (strcat (itoa (vl-position s names)) ":" (vl-string-subst "B" "b" s)) y)
    (setq y (- y 2.0))
  )
  (label (vl-string-trim " *" "  * padded *  ") y)
  (label (vl-prin1-to-string (list 1 "a")) (- y 2.0))
  (label (vl-filename-base "/projects/site/plan.dwg") (- y 4.0))
  (label (vl-catch-all-error-message (vl-catch-all-apply '/ '(1 0))) (- y 6.0))
  (label (strcat (getcname "LINE") " " (vl-princ-to-string (layoutlist))) (- y 8.0))
  (princ)
)
