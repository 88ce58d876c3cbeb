export { FormField, type FormFieldProps } from './form-field';
export { CodeField, DateField, MoneyField, NumberField, PasswordField, PhoneField, SelectField, SwitchField, TextAreaField, TextField, Wide, type FieldProps } from './fields';
