;;; KINDS writes one text for each value of a list, naming its type with
;;; the usual tests of (type x) against a symbol.

(defun kind-of (x)
  (cond
    ((= (type x) 'STR) "text")
    ((= (type x) 'INT) "integer")
    ((= (type x) 'REAL) "real")
    ((= (type x) 'LIST) "list")
    ((= (type x) 'SYM) "symbol")
    ((/= (type x) 'SUBR) "other")
    (T "built-in")
  )
)

(defun C:KINDS (/ y)
  (setq y 0.0)
  (foreach v (list "a" 1 2.5 '(1 2) 'abc car)
    (entmake (list '(0 . "TEXT") (list 10 0.0 y 0.0) '(40 . 1.0) (cons 1 (kind-of v))))
    (setq y (- y 2.0))
  )
  (princ)
)
