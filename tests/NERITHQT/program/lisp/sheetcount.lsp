;;; COUNTS counts the inserts of a drawing with inserts on the model and on
;;; two sheets, by "X" and by its layouts (410), and walks the drawing with
;;; entnext; it writes each figure as a text of the model.

(defun count (filter / set)
  (if (setq set (if filter (ssget "X" filter) (ssget "X"))) (sslength set) 0)
)

(defun walked (/ e n)
  (setq e (entnext) n 0)
  (while e
    (if (not (member (cdr (assoc 0 (entget e))) '("ATTRIB" "VERTEX" "SEQEND"))) (setq n (1+ n)))
    (setq e (entnext e))
  )
  n
)

(defun C:COUNTS (/ all names y)
  (setq all (count nil))
  (setq names (list (strcat "inserts=" (itoa (count '((0 . "INSERT")))))
                    (strcat "model=" (itoa (count '((0 . "INSERT") (410 . "Model")))))
                    (strcat "sheet1=" (itoa (count '((0 . "INSERT") (410 . "Layout1")))))
                    (strcat "sheets=" (itoa (count '((410 . "Layout*")))))
                    (strcat "walk=" (itoa (walked)) "/" (itoa all))
                    (strcat "layout=" (cdr (assoc 410 (entget (ssname (ssget "X" '((0 . "CIRCLE"))) 0)))))))
  (setq y 100.0)
  (foreach s names
    (entmake (list '(0 . "TEXT") (list 10 100.0 y 0.0) '(40 . 1.0) (cons 1 s) '(410 . "Model")))
    (setq y (- y 2.0))
  )
  (princ)
)
